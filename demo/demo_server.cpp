/*
 * Serves the demo site through libsoup on the IPv4 loopback address. For each request OnHead first
 * gathers facts from the head and answers at once if RefusalStatus returns a status; otherwise the
 * body is read and OnRequest decodes the fields and sends what Route returns. Both paths end in
 * Respond, so refusals and pages carry the same headers. The callbacks get the Impl as a raw
 * pointer, and the port they use is known only after Start has succeeded.
 */
#include "demo/demo_server.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <optional>
#include <string_view>

#include "demo/connection_guard.h"
#include "demo/error_page.h"
#include "demo/game_servers.h"
#include "demo/link_sites.h"
#include "demo/request_guard.h"
#include "demo/site_routes.h"
#include "glib/owned.h"

namespace demo {
namespace {

// Every page is self-contained: inline style and script only, nothing fetched, forms post
// back to this server alone.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:; "
    "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

void Respond(SoupServerMessage* msg, unsigned status, const std::string& body,
             const std::string& allow) {
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_replace(headers, "Content-Security-Policy", kContentSecurityPolicy);
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  // Same-origin keeps the Origin of the login post, which the request guard checks.
  soup_message_headers_replace(headers, "Referrer-Policy", "same-origin");
  if (!allow.empty()) soup_message_headers_replace(headers, "Allow", allow.c_str());
  // SOUP_MEMORY_COPY makes libsoup take its own copy, needed because the callers pass strings that
  // die when their callback returns.
  soup_server_message_set_response(msg, "text/html; charset=utf-8", SOUP_MEMORY_COPY, body.data(),
                                   body.size());
  soup_server_message_set_status(msg, status, nullptr);
}

// A missing or non-IP remote address counts as not loopback. Both address pointers are borrowed
// and must not be released here.
bool FromLoopback(SoupServerMessage* msg) {
  GSocketAddress* remote = soup_server_message_get_remote_address(msg);
  if (remote == nullptr || !G_IS_INET_SOCKET_ADDRESS(remote)) return false;
  GInetAddress* address = g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(remote));
  return g_inet_address_get_is_loopback(address);
}

// Keeps an absent header (nullopt) apart from an empty one (empty view). The view points into the
// header storage, so use it before the header is changed.
std::optional<std::string_view> Header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// "host:port" of the request's address as libsoup built it from the Host header or an
// absolute target; the default port written out.
std::string Authority(GUri* uri) {
  const char* host = g_uri_get_host(uri);
  const int port = g_uri_get_port(uri);
  // g_uri_get_port returns -1 when no port is given, so host localhost becomes "localhost:80"; a
  // null host gives ":80".
  return std::string(host != nullptr ? host : "") + ":" + std::to_string(port < 0 ? 80 : port);
}

// The result must hold its own strings, because FormFields frees the table as it returns. A null
// table, as for a request without a query, gives no fields.
Fields ToFields(GHashTable* table) {
  Fields fields;
  if (table == nullptr) return fields;
  GHashTableIter iter;
  gpointer key = nullptr;
  gpointer value = nullptr;
  g_hash_table_iter_init(&iter, table);
  while (g_hash_table_iter_next(&iter, &key, &value)) {
    fields.emplace(static_cast<const char*>(key), value ? static_cast<const char*>(value) : "");
  }
  return fields;
}

Fields FormFields(SoupServerMessage* msg) {
  glib::GBytesPtr bytes(soup_message_body_flatten(soup_server_message_get_request_body(msg)));
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  if (size == 0) return {};
  // Body bytes need not end in a NUL, and soup_form_decode reads a C string, so the copy supplies
  // one. Decoding stops at a NUL inside the body.
  const std::string text(data, size);
  glib::GHashTablePtr table(soup_form_decode(text.c_str()));
  return ToFields(table.get());
}

}  // namespace

class DemoServer::Impl {
 public:
  Impl(std::uint16_t port, ConnectionLimits limits) : requested_port_(port), limits_(limits) {}
  ~Impl() {
    if (server_) soup_server_disconnect(server_.get());
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The server is built in a local and moved to server_ last, so a failed attempt leaves server_
  // null and Start can be tried again.
  bool Start() {
    if (server_) return true;
    glib::GObjectPtr<SoupServer> server(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, nullptr)));
    soup_server_add_early_handler(server.get(), "/", &Impl::OnHead, this, nullptr);
    soup_server_add_handler(server.get(), "/", &Impl::OnRequest, this, nullptr);
    glib::GObjectPtr<GInetAddress> loopback(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
    glib::GObjectPtr<GSocketAddress> address(
        g_inet_socket_address_new(loopback.get(), requested_port_));
    GError* raw_error = nullptr;
    if (!soup_server_listen(server.get(), address.get(), SoupServerListenOptions{}, &raw_error)) {
      glib::GErrorPtr error(raw_error);
      return false;
    }
    // With requested_port_ 0 the system has picked the port, so the real one is read back from the
    // listening URI. The list and its URIs belong to the caller and are freed together.
    GSList* uris = soup_server_get_uris(server.get());
    port_ = uris != nullptr
                ? static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)))
                : 0;
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    if (port_ == 0) {
      soup_server_disconnect(server.get());
      return false;
    }
    // The move below changes only who owns the server, not its address, so the pointer given to
    // the guard stays valid.
    guard_.emplace(server.get(), limits_);
    server_ = std::move(server);
    return true;
  }

  std::uint16_t Port() const { return port_; }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  // Runs once the request head is in: a refused request gets its answer here, and its body,
  // still to be read from the connection, is dropped rather than kept.
  static void OnHead(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer self) {
    const auto* impl = static_cast<const Impl*>(self);
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
    GUri* uri = soup_server_message_get_uri(msg);
    const std::string authority = Authority(uri);
    const char* query = g_uri_get_query(uri);

    RequestFacts facts;
    facts.from_loopback = FromLoopback(msg);
    facts.port = impl->port_;
    facts.method = soup_server_message_get_method(msg);
    facts.authority = authority;
    facts.origin = Header(headers, "Origin");
    // Path, question mark and query: /login with channel=17 counts 6 + 1 + 10 = 17 bytes.
    facts.target_bytes = std::string_view(g_uri_get_path(uri)).size() +
                         (query != nullptr ? std::string_view(query).size() + 1 : 0);
    switch (soup_message_headers_get_encoding(headers)) {
      case SOUP_ENCODING_NONE:
        facts.body = BodyFraming::kNone;
        break;
      case SOUP_ENCODING_CONTENT_LENGTH:
        facts.body = BodyFraming::kLength;
        facts.body_bytes =
            static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
        break;
      // Any other framing is reported as chunked, and body_bytes keeps its initial value.
      default:
        facts.body = BodyFraming::kChunked;
        break;
    }

    // Zero means accepted: libsoup goes on to read the body and then calls OnRequest. Setting a
    // status here makes it skip OnRequest.
    const unsigned status = RefusalStatus(facts);
    if (status == 0) return;
    soup_message_body_set_accumulate(soup_server_message_get_request_body(msg), FALSE);
    soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Connection",
                                 "close");
    Respond(msg, status, ErrorPage(status), status == 405 ? "GET, POST" : "");
  }

  static void OnRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query,
                        gpointer self) {
    const auto* impl = static_cast<const Impl*>(self);
    const std::string_view method = soup_server_message_get_method(msg);
    const Fields query_fields = ToFields(query);
    // Only a POST body is decoded, whatever its Content-Type; Route gets the type beside the
    // fields, an absent one as an empty view.
    const Fields form_fields = method == "POST" ? FormFields(msg) : Fields{};
    const auto content_type = Header(soup_server_message_get_request_headers(msg), "Content-Type");
    const SiteRequest request{method, path, query_fields, form_fields,
                              content_type.value_or(std::string_view{})};
    const SiteResponse response = Route(request, impl->BaseUrl());
    Respond(msg, response.status, response.body, response.allow);
  }

  std::uint16_t requested_port_;
  ConnectionLimits limits_;
  std::uint16_t port_ = 0;
  glib::GObjectPtr<SoupServer> server_;
  // Declared after server_ so that it is destroyed first, while the server its signals hang on
  // still exists.
  std::optional<ConnectionGuard> guard_;
};

DemoServer::DemoServer(std::uint16_t port, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>(port, limits)) {}

DemoServer::~DemoServer() = default;

bool DemoServer::Start() {
  return impl_->Start();
}

std::uint16_t DemoServer::Port() const {
  return impl_->Port();
}

std::string DemoServer::BaseUrl() const {
  return impl_->BaseUrl();
}

std::string DemoServer::LoginPage(int channel) const {
  std::string address = BaseUrl() + "/login?channel=" + std::to_string(channel) + "&partner=demo";
  if (channel == kClientPcChannel) address += "&mac=";
  return address;
}

std::array<std::string, 4> DemoServer::LinkPages() const {
  std::array<std::string, 4> pages;
  const auto sites = LinkSites();
  // Stops at the shorter of the two: missing sites leave empty strings, and sites past the fourth
  // are ignored.
  for (std::size_t i = 0; i < pages.size() && i < sites.size(); ++i) {
    pages[i] = BaseUrl() + std::string(sites[i].path);
  }
  return pages;
}

}  // namespace demo
