/*
 * Runs a small HTTP server in this process and makes it the data manager's proxy, so a page load
 * for an invented host ends up in Serve. The constructor sets the proxy before it builds the
 * context and view that load through it. Visit then drives the main loop, from which Serve answers
 * and files each request in seen_ under host plus path; Requests and LastCookie read that map.
 */
#include "site_visits.h"

#include <libsoup/soup.h>

#include <stdexcept>
#include <string_view>

#include "os/webkit/main_context_wait.h"

namespace {

constexpr const char* kPage =
    "<!doctype html><title>site</title>"
    "<script>localStorage.setItem('visits', '1');"
    "document.cookie = 'player=1; max-age=86400; path=/';</script>"
    "<script src='/app.js'></script>";
constexpr const char* kScript = "window.appLoaded = true;";

}  // namespace

SiteVisits::SiteVisits(WebKitWebsiteDataManager* manager)
    : server_(soup_server_new(nullptr, nullptr)) {
  soup_server_add_handler(server_.get(), nullptr, &SiteVisits::Serve, this, nullptr);
  GError* error = nullptr;
  // Port 0 lets the system pick a free port, so test runs side by side do not collide; the number
  // is read back from the server's URI below.
  if (!soup_server_listen_local(server_.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    const std::string message = error != nullptr ? error->message : "listen failed";
    g_clear_error(&error);
    throw std::runtime_error(message);
  }
  GSList* uris = soup_server_get_uris(server_.get());
  const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

  // Every host goes through the loopback server.
  const std::string proxy = "http://127.0.0.1:" + std::to_string(port);
  const char* no_exceptions[] = {nullptr};
  WebKitNetworkProxySettings* settings =
      webkit_network_proxy_settings_new(proxy.c_str(), no_exceptions);
  webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                         settings);
  webkit_network_proxy_settings_free(settings);

  context_.reset(webkit_web_context_new_with_website_data_manager(manager));
  window_ = gtk_offscreen_window_new();
  view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context_.get()));
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show_all(window_);
}

SiteVisits::~SiteVisits() {
  // Destroying the window takes the view with it while the context and server still exist; the
  // server then stops listening before seen_, which Serve writes to, goes away.
  gtk_widget_destroy(window_);
  soup_server_disconnect(server_.get());
}

void SiteVisits::Serve(SoupServer* /*server*/, SoupServerMessage* msg, const char* path,
                       GHashTable* /*query*/, gpointer self) {
  auto& visits = *static_cast<SiteVisits*>(self);
  GUri* uri = soup_server_message_get_uri(msg);
  const char* host = g_uri_get_host(uri);
  // The key for the script on alpha.test is "alpha.test/app.js". Counting happens before the path
  // is checked, so requests answered with 404 are counted too.
  Seen& seen = visits.seen_[std::string(host != nullptr ? host : "") + path];
  ++seen.count;
  const char* cookie =
      soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Cookie");
  seen.cookie = cookie != nullptr ? cookie : "";

  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  const std::string_view target(path);
  if (target == "/") {
    // The page is never stored but the script may be for a day, so a repeat visit raises the count
    // for "/" while "/app.js" can stay at 1.
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    soup_server_message_set_response(msg, "text/html", SOUP_MEMORY_STATIC, kPage,
                                     std::char_traits<char>::length(kPage));
  } else if (target == "/app.js") {
    soup_message_headers_replace(headers, "Cache-Control", "max-age=86400");
    soup_server_message_set_response(msg, "application/javascript", SOUP_MEMORY_STATIC, kScript,
                                     std::char_traits<char>::length(kScript));
  } else {
    soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
}

void SiteVisits::Visit(const std::string& host) {
  struct Load {
    bool done = false;
  } load;
  // Connected before the load starts so that the finish cannot be missed, and disconnected
  // afterwards because load is a local. WebKit also reports a failed load as finished, so the wait
  // ends then too.
  const gulong handler = g_signal_connect(
      view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        if (event == WEBKIT_LOAD_FINISHED) static_cast<Load*>(data)->done = true;
      }),
      &load);
  webkit_web_view_load_uri(view_, ("http://" + host + "/").c_str());
  os::webkit::RunUntil(load.done);
  g_signal_handler_disconnect(view_, handler);
}

int SiteVisits::Requests(const std::string& host, const std::string& path) const {
  auto found = seen_.find(host + path);
  return found == seen_.end() ? 0 : found->second.count;
}

std::string SiteVisits::LastCookie(const std::string& host, const std::string& path) const {
  auto found = seen_.find(host + path);
  return found == seen_.end() ? "" : found->second.cookie;
}
