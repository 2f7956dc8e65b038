// A loopback HTTP server for the browser's GUI tests. It serves the pages it is given, answers
// 404 to anything else, holds requests to "/hold" without answering until it is destroyed, and
// records every request it received.
#pragma once

#include <libsoup/soup.h>

#include <map>
#include <string>
#include <vector>

namespace browser_test {

struct ReceivedRequest {
  std::string method;
  std::string path;  // with the query, if any
  std::map<std::string, std::string> headers;
  std::string body;
};

class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // "http://127.0.0.1:<port>" without a trailing slash.
  const std::string& Origin() const { return origin_; }
  std::string Url(const std::string& path) const { return origin_ + path; }

  // Serves html at path (path without query). extra_header is added to the response
  // ("Name: value"), if not empty.
  void Serve(const std::string& path, std::string html, std::string extra_header = "");

  const std::vector<ReceivedRequest>& Requests() const { return requests_; }
  // Whether any request for this path (query ignored) came in.
  bool Received(const std::string& path) const;

 private:
  struct Page {
    std::string html;
    std::string extra_header;
  };
  static void Handle(SoupServer* server, SoupServerMessage* message, const char* path,
                     GHashTable* query, gpointer self);

  SoupServer* server_;
  std::string origin_;
  std::map<std::string, Page> pages_;
  std::vector<ReceivedRequest> requests_;
  std::vector<SoupServerMessage*> held_;
};

}  // namespace browser_test
