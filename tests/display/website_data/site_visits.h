// Visits made-up sites with a real web view, so the engine's data manager holds real website
// data: each site's page sets a cookie and local storage and loads a script that may be cached
// for a day. Every host is served by one loopback server that the view uses as its proxy.
#pragma once

#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>

#include "glib/owned.h"

typedef struct _SoupServer SoupServer;

class SiteVisits {
 public:
  explicit SiteVisits(WebKitWebsiteDataManager* manager);
  ~SiteVisits();
  SiteVisits(const SiteVisits&) = delete;
  SiteVisits& operator=(const SiteVisits&) = delete;

  // Loads http://<host>/ and returns once the page and its script have loaded.
  void Visit(const std::string& host);

  // Requests the server answered for this host and path ("/" or "/app.js").
  int Requests(const std::string& host, const std::string& path) const;
  // The Cookie header of the latest request for this host and path ("" when none).
  std::string LastCookie(const std::string& host, const std::string& path) const;

 private:
  struct Seen {
    int count = 0;
    std::string cookie;
  };
  static void Serve(SoupServer* server, struct _SoupServerMessage* msg, const char* path,
                    GHashTable* query, gpointer self);

  glib::GObjectPtr<SoupServer> server_;
  glib::GObjectPtr<WebKitWebContext> context_;
  GtkWidget* window_ = nullptr;  // offscreen; destroyed with the view inside it
  WebKitWebView* view_ = nullptr;
  std::map<std::string, Seen> seen_;  // "<host><path>"
};
