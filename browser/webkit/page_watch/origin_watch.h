// Where each navigation of a view comes from (see OriginOf): the engine's navigation action
// names neither the frame that navigates nor the document that started it, nor the Referer it
// would send, so the pieces come from the page reporter (documents as they start, link clicks
// and form submissions), the engine's request (redirect, Sec-Fetch-Dest, Referer), the view's
// page (its address and Referrer-Policy header) and the program's own loads.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "browser/embedded_browser.h"
#include "browser/rules/navigation_origin.h"
#include "browser/webkit/page_watch/page_reporter.h"

namespace browser {

class OriginWatch {
 public:
  OriginWatch(WebKitWebView* view, PageReporter& reporter);
  OriginWatch(const OriginWatch&) = delete;
  OriginWatch& operator=(const OriginWatch&) = delete;

  // The program is about to load this address itself: the engine's next navigation to it is
  // the program's.
  void ProgramLoads(const std::string& url) { program_load_ = url; }
  // A top document committed: its site is the top site, and the page holds nothing else yet.
  void TopCommitted(const std::string& url);
  // Watches view from now on: a page that took the watched page's place with the same content
  // manager (a carried form post).
  void Follow(WebKitWebView* view);
  // Fills request.origin, and the method of a submitted form, for the navigation the engine
  // asks about.
  void Describe(WebKitNavigationAction* action, NavigationRequest& request);
  // Fills request.origin for a navigation the reported document is known to have started.
  void DescribeFrom(const PageReport& report, NavigationRequest& request);

 private:
  PageState Page() const;

  WebKitWebView* view_;
  std::string top_site_;
  bool strangers_ = false;
  // The last link click or form submission not yet matched to a navigation.
  std::optional<PageStart> last_start_;
  std::optional<std::string> program_load_;
};

}  // namespace browser
