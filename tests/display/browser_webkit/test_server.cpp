/*
 * Runs a libsoup server on a free loopback port, inside the program's own main loop, so requests
 * are handled only while that loop turns. One handler takes every path: it records the request
 * first, then holds it, answers 404 or sends the stored page. Tests fill the pages through Serve
 * and read back what was recorded.
 */
#include "tests/display/browser_webkit/test_server.h"

#include <stdexcept>

namespace browser_test {

TestServer::TestServer() : server_(soup_server_new(nullptr, nullptr)) {
  GError* error = nullptr;
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 lets the system pick a free port; the real one is read back below for origin_.
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  const bool listening = soup_server_listen(server_, address, SoupServerListenOptions{}, &error);
  g_object_unref(address);
  g_object_unref(loopback);
  if (!listening) {
    std::string reason = error ? error->message : "unknown";
    g_clear_error(&error);
    throw std::runtime_error("test server cannot listen: " + reason);
  }
  GSList* uris = soup_server_get_uris(server_);
  origin_ = "http://127.0.0.1:" + std::to_string(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  // A null path registers the handler for all paths, and this goes to it as user data, so the
  // object must stay at one address.
  soup_server_add_handler(server_, nullptr, Handle, this, nullptr);
}

TestServer::~TestServer() {
  // Closing the connections ends the held requests unanswered.
  soup_server_disconnect(server_);
  for (SoupServerMessage* message : held_) g_object_unref(message);
  g_object_unref(server_);
}

void TestServer::Serve(const std::string& path, std::string html, std::string extra_header) {
  // Serving a path again replaces its page, and later requests get the new one.
  pages_[path] = Page{std::move(html), std::move(extra_header)};
}

bool TestServer::Received(const std::string& path) const {
  for (const ReceivedRequest& request : requests_) {
    // "/game?x=1" is cut to "/game"; without a "?" find gives npos and substr keeps the whole
    // path.
    if (request.path.substr(0, request.path.find('?')) == path) return true;
  }
  return false;
}

void TestServer::Handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                        gpointer self) {
  auto* server = static_cast<TestServer*>(self);
  ReceivedRequest received;
  received.method = soup_server_message_get_method(message);
  received.path = path;
  // The path argument comes without its query, so "/game" and "x=1" are joined again here.
  if (const char* query = g_uri_get_query(soup_server_message_get_uri(message))) {
    received.path += std::string("?") + query;
  }
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_server_message_get_request_headers(message));
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) received.headers[name] = value;
  if (SoupMessageBody* body = soup_server_message_get_request_body(message); body && body->data) {
    received.body.assign(body->data, static_cast<std::size_t>(body->length));
  }
  // Recorded before any answer is chosen, so held and unknown paths count as received too.
  server->requests_.push_back(std::move(received));

  if (std::string(path) == "/hold") {
    soup_server_message_pause(message);
    // The extra reference keeps the paused message alive until the destructor releases it.
    server->held_.push_back(static_cast<SoupServerMessage*>(g_object_ref(message)));
    return;
  }
  auto page = server->pages_.find(path);
  if (page == server->pages_.end()) {
    soup_server_message_set_status(message, 404, nullptr);
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, "", 0);
    return;
  }
  const std::string& header = page->second.extra_header;
  // For "Set-Cookie: session=abc" the colon is at 10 and the value starts at 12, past the blank.
  // Text without a colon adds no header.
  if (const auto colon = header.find(':'); colon != std::string::npos) {
    soup_message_headers_append(soup_server_message_get_response_headers(message),
                                header.substr(0, colon).c_str(),
                                header.substr(header.find_first_not_of(' ', colon + 1)).c_str());
  }
  soup_server_message_set_status(message, 200, nullptr);
  // Copied because a later Serve may replace the stored html while the response is still going
  // out.
  soup_server_message_set_response(message, "text/html; charset=utf-8", SOUP_MEMORY_COPY,
                                   page->second.html.data(), page->second.html.size());
}

}  // namespace browser_test
