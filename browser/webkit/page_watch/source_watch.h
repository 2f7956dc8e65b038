// Where a navigation of a view comes from: the top document, the program, or a document of
// which site. The engine's navigation action does not say which frame navigates nor which
// document started it, so this puts the pieces together:
//   - a script in a world of its own, in every frame (the page can neither see nor imitate it),
//     reports each document as it starts (its origin, and whether it is the top one), and each
//     link click and form submission (form.submit() included) with the address it goes to;
//   - a redirect names its destination in its Sec-Fetch-Dest header ("document" for the top
//     page's own load, "iframe" for a frame's), which the engine sets and no page can;
//   - otherwise the Referer the engine gave the request names the document that started it;
//   - the program's own loads are the ones Navigate asked for.
// When none of these tells, the navigation is taken as the top page's site only while no
// document of another site (or of none, such as a sandboxed frame) has been on the page since
// the top document committed. A frame's redirect is never taken as the top page's: the server
// of whatever the frame loaded chose it.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "browser/embedded_browser.h"
#include "glib/signal_connection.h"

namespace browser {

class SourceWatch {
 public:
  explicit SourceWatch(WebKitWebView* view);
  ~SourceWatch();
  SourceWatch(const SourceWatch&) = delete;
  SourceWatch& operator=(const SourceWatch&) = delete;

  // The program is about to load this address itself: the engine's next navigation to it is
  // the program's.
  void ProgramLoads(const std::string& url) { program_load_ = url; }
  // A top document committed: its site is the top site, and the page holds nothing else yet.
  void TopCommitted(const std::string& url);
  // Fills request.source for the navigation the engine asks about.
  void Describe(WebKitNavigationAction* action, NavigationRequest& request);

 private:
  // A link click or form submission the page reported, not yet matched to a navigation.
  struct Start {
    bool top = false;
    std::string origin;
    std::string target;
  };
  static void OnReport(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                       gpointer self);

  WebKitUserContentManager* manager_;
  std::string top_site_;
  // A document of another site, or of none, has been on the page since the top one committed.
  bool strangers_ = false;
  std::optional<Start> last_start_;
  std::optional<std::string> program_load_;
  std::optional<glib::SignalConnection> signal_;
};

}  // namespace browser
