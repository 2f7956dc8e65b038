// What the player's presses allow the documents of one view (see PlayerGestures): each press
// in a document opens one window at most, for a document of the site it landed in; a top
// navigation a frame of another site started is not shown (DecideTopNavigation), and after a
// press in that frame its address is for the desktop's browser; a download such a frame's own
// navigation leads to needs a press in it too. The engine names the document that loads the
// top page, and whether a response is a download, only with the response: the guard keeps who
// started each navigation the browser let go until then (RecentNavigations).
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <utility>

#include "browser/embedded_browser.h"
#include "browser/rules/player_gestures.h"
#include "browser/rules/recent_navigations.h"
#include "browser/webkit/page_watch/origin_watch.h"
#include "browser/webkit/page_watch/page_reporter.h"

namespace browser {

class FrameGuard {
 public:
  explicit FrameGuard(PageReporter& reporter);
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

  // The browser let the navigation go (a navigation action).
  void Let(const NavigationRequest& request, WebKitNavigationAction* action);
  // The engine's new-window decision for request: "create" comes next.
  void NewWindowAsked(const NavigationRequest& request);
  // The engine's "create" for a page's window: whether a press of the player is there for it
  // (origins describes a window no new-window decision told of).
  bool WindowAllowed(WebKitNavigationAction* action, OriginWatch& origins);

  enum class Answer { Engine, Refuse, ToDesktop };
  // The answer to a response: the engine's own choice, not shown, or not shown and its address
  // for the desktop's browser.
  Answer Judge(WebKitResponsePolicyDecision* response);
  // The view took over a page a carried post opened: its own load is the window's.
  void PageTaken();
  // A press of the player in the document at address, for tests that open windows by the
  // program's scripts.
  void PressForTests(const std::string& address);

 private:
  Answer TopDocument(const std::string& url);
  bool FrameDownloadAllowed(const std::string& url);

  PlayerGestures presses_;
  RecentNavigations decided_;
  // Who asked for the new window the engine is about to create (the "create" request itself
  // may not name the document).
  std::optional<std::pair<std::string, NavigationOrigin>> new_window_;
  bool taken_page_loading_ = false;
};

}  // namespace browser
