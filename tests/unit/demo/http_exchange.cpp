/*
 * Runs HTTP exchanges against a server living on the calling thread's main context, and picks
 * values out of the pages and addresses that come back. Each exchange goes through WhileServing,
 * which moves the blocking client call to a worker thread while the caller keeps the context
 * iterating; calling the client directly would leave the server no chance to answer. Get and
 * PostForm build a libsoup message and share Send, whereas RawExchange writes its bytes to a
 * socket itself. A failed exchange shows up as status 0 rather than as an exception.
 */
#include "http_exchange.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <atomic>
#include <cctype>
#include <thread>

#include "glib/owned.h"

namespace demo_test {
namespace {

using glib::GBytesPtr;
using glib::GErrorPtr;
using glib::GObjectPtr;

// Runs `work` on a worker thread and returns its result once the worker has been joined. The work
// may therefore capture the caller's locals by reference. Result must be default-constructible and
// assignable.
template <typename Result, typename Work>
Result WhileServing(Work work) {
  // Only the flag is atomic. The result is written before the flag is set and read after the join,
  // so it needs no lock.
  std::atomic<bool> done{false};
  Result result;
  std::thread worker([&] {
    result = work();
    done = true;
    // The loop below blocks inside g_main_context_iteration until something is ready. Without this
    // wakeup it could sleep on after the last server event and never look at `done`, which is why
    // the flag is set first.
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  worker.join();
  return result;
}

HttpReply Send(SoupMessage* message) {
  GObjectPtr<SoupSession> session(soup_session_new());
  // Without a resolver the session connects directly, so proxy settings of the machine cannot
  // divert a request meant for the local server.
  soup_session_set_proxy_resolver(session.get(), nullptr);
  GError* raw_error = nullptr;
  GBytesPtr body(soup_session_send_and_read(session.get(), message, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  HttpReply reply;
  // An error here means no complete reply arrived, and the default status 0 reports that. An HTTP
  // status such as 404 is not an error to libsoup and goes on with its body.
  if (error) return reply;
  reply.status = soup_message_get_status(message);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(body.get(), &size));
  // g_bytes_get_data may return null for an empty body, and assign needs a valid pointer even for
  // length 0.
  reply.body.assign(data != nullptr ? data : "", size);
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_message_get_response_headers(message));
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) {
    std::string key(name);
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // When a header name occurs more than once, the last value wins.
    reply.headers[key] = value;
  }
  return reply;
}

// Decodes in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;", not
// "<". Entities outside the table are copied unchanged.
std::string HtmlDecode(std::string text) {
  static const std::pair<std::string, std::string> kEntities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                                  {"&quot;", "\""}, {"&#39;", "'"},
                                                                  {"&apos;", "'"},  {"&amp;", "&"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, plain] : kEntities) {
      if (text.compare(i, entity.size(), entity) == 0) {
        out += plain;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

HttpReply Get(const std::string& url) {
  return WhileServing<HttpReply>([&] {
    // soup_message_new returns null for a URL it cannot parse; the caller then gets the default
    // reply with status 0.
    GObjectPtr<SoupMessage> message(soup_message_new("GET", url.c_str()));
    return message ? Send(message.get()) : HttpReply{};
  });
}

HttpReply PostForm(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& fields,
                   const std::string& origin) {
  return WhileServing<HttpReply>([&] {
    std::string body;
    for (const auto& [key, value] : fields) {
      // Each pair adds at least "=", so the body is empty only before the first pair, even if a
      // key and its value are both empty.
      if (!body.empty()) body += '&';
      // With no extra characters allowed, "&" and "=" inside a key or value are escaped and cannot
      // split the form; a space becomes %20, not "+".
      glib::GCharPtr k(g_uri_escape_string(key.c_str(), nullptr, FALSE));
      glib::GCharPtr v(g_uri_escape_string(value.c_str(), nullptr, FALSE));
      body += std::string(k.get()) + "=" + v.get();
    }
    GObjectPtr<SoupMessage> message(soup_message_new("POST", url.c_str()));
    if (!message) return HttpReply{};
    GBytesPtr bytes(g_bytes_new(body.data(), body.size()));
    soup_message_set_request_body_from_bytes(message.get(), "application/x-www-form-urlencoded",
                                             bytes.get());
    if (!origin.empty()) {
      soup_message_headers_replace(soup_message_get_request_headers(message.get()), "Origin",
                                   origin.c_str());
    }
    return Send(message.get());
  });
}

// Uses a plain socket so that requests an HTTP client would refuse to build can be sent as well.
// Returns 0 when the connection fails or the answer does not start like HTTP/1.x.
unsigned RawExchange(std::uint16_t port, const std::string& request) {
  const std::string answer = WhileServing<std::string>([&] {
    GObjectPtr<GSocketClient> client(g_socket_client_new());
    g_socket_client_set_enable_proxy(client.get(), FALSE);
    GError* raw_error = nullptr;
    GObjectPtr<GSocketConnection> connection(
        g_socket_client_connect_to_host(client.get(), "127.0.0.1", port, nullptr, &raw_error));
    GErrorPtr error(raw_error);
    if (!connection) return std::string();
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection.get()));
    gsize written = 0;
    // A server that answers before reading everything may close early: what was read counts.
    g_output_stream_write_all(out, request.data(), request.size(), &written, nullptr, nullptr);
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection.get()));
    std::string received;
    char buffer[4096];
    for (;;) {
      const gssize n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr);
      // 0 is the end of the stream and -1 an error; both end the reading and keep what has
      // arrived. The request has to be one after which the server closes, or this read keeps
      // waiting.
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  });
  // "HTTP/1.1 403 Forbidden"
  const std::size_t space = answer.find(' ');
  if (!answer.starts_with("HTTP/1.") || space == std::string::npos) return 0;
  // In the example the space is at index 8, so the three characters from index 9 are "403".
  return static_cast<unsigned>(std::stoul(answer.substr(space + 1, 3)));
}

std::vector<std::string> ServerLinks(const std::string& page) {
  std::vector<std::string> links;
  // Matches the exact markup: class has to be the first attribute of the anchor, and href is
  // looked for after it.
  const std::string anchor = "<a class=\"server\"";
  for (std::size_t at = page.find(anchor); at != std::string::npos;
       at = page.find(anchor, at + 1)) {
    const std::size_t start = page.find("href=\"", at);
    const std::size_t end = page.find('"', start + 6);
    if (start == std::string::npos || end == std::string::npos) break;
    // The 6 skips href=" itself. Decoding turns the "&amp;" of the page back into the "&" that
    // separates query parameters.
    links.push_back(HtmlDecode(page.substr(start + 6, end - start - 6)));
  }
  return links;
}

// Returns the first match. For "/game?server=7&user=hero" and "user", the first pair spans 6 to
// 14, the next starts at 15, and "hero" follows its "=".
std::string QueryValue(const std::string& address, const std::string& key) {
  const std::size_t query = address.find('?');
  if (query == std::string::npos) return {};
  std::size_t at = query + 1;
  while (at <= address.size()) {
    const std::size_t end = std::min(address.find('&', at), address.size());
    const std::string pair = address.substr(at, end - at);
    // Comparing with the "=" included keeps a key from matching a longer one that begins with it.
    if (pair.starts_with(key + "=")) return pair.substr(key.size() + 1);
    at = end + 1;
  }
  return {};
}

}  // namespace demo_test
