// A WebKit browser on a shown test window, a loopback server and a record of the browser's
// events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/webkit/web_context.h"
#include "browser/webkit/webkit_browser.h"
#include "browser/webkit/webkit_browser_factory.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "tests/display/browser_webkit/gui_support.h"
#include "tests/display/browser_webkit/test_host.h"
#include "tests/display/browser_webkit/test_server.h"

namespace browser_test {

class BrowserFixture : public ::testing::Test {
 protected:
  BrowserFixture();
  ~BrowserFixture() override;

  browser::WebKitBrowser& Browser() { return *browser_; }
  // Makes a new browser in place of the current one (its events recorded the same way).
  void Recreate();
  void DestroyBrowser() {
    made_.reset();
    browser_ = nullptr;
  }

  // Navigates and waits for the page's document-complete.
  void Load(const std::string& url);
  // A page whose whole surface is a link to href (target="_blank" when new_window).
  static std::string LinkPage(const std::string& href, bool new_window = false);
  // Waits for a navigate-complete of url.
  bool WaitNavigateComplete(const std::string& url);
  bool WaitTitle(const std::string& title);
  int Count(const std::string& event_prefix) const;

  // Every before-navigate request, in order; cancel_if decides the cancel flag.
  std::vector<browser::NavigationRequest> before;
  std::function<bool(const browser::NavigationRequest&)> cancel_if;
  // Extra work done inside the before-navigate handler after cancel_if.
  std::function<void(browser::EmbeddedBrowser&, const browser::NavigationRequest&)> on_before;
  // "navigate(url) location=... document=0|1", "document(url) busy=0|1 location=... title=...",
  // "download", "title(text)".
  std::vector<std::string> events;

  TempFolder data_;
  TestServer server;
  TestHost host;
  fw::Application app{host};
  fw::Form form{app, "Form1"};
  fw::Panel panel{form, "Panel1"};
  std::shared_ptr<browser::WebContext> context;
  browser::WebKitBrowserFactory factory;

 private:
  void Watch(browser::EmbeddedBrowser& watched);

  std::unique_ptr<browser::EmbeddedBrowser> made_;
  browser::WebKitBrowser* browser_ = nullptr;
};

}  // namespace browser_test
