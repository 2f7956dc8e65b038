// Talking to a DemoServer from a test: the server serves on this thread's default main
// context, so each exchange runs on a worker thread while this thread keeps that context
// turning until the worker is done.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demo_test {

struct HttpReply {
  unsigned status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
};

// A GET through libsoup's client.
HttpReply Get(const std::string& url);

// A POST of `fields` as an urlencoded form through libsoup's client; `origin` when not empty
// is sent as the Origin header.
HttpReply PostForm(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& fields,
                   const std::string& origin = {});

// Sends `request` byte for byte over a fresh connection to 127.0.0.1:`port` and returns the
// status of the answer (the connection is read until the server closes it).
unsigned RawExchange(std::uint16_t port, const std::string& request);

// The href values (HTML-decoded) of the server list's entries, in page order.
std::vector<std::string> ServerLinks(const std::string& page);

// The value of `key` in the query of `address`, still percent-encoded; empty when absent.
std::string QueryValue(const std::string& address, const std::string& key);

}  // namespace demo_test
