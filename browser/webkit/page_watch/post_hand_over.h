// Form posts carried whole to the game: the engine gives no body with a navigation it is asked
// about, so a form the page posts to a hand-over address is not cancelled and re-sent; the
// engine posts it itself, in a page of its own that a browser takes over.
//
// A script in a world of its own (the page can neither see nor imitate it) sees each form
// submission the page has not cancelled, those a script sends with submit() included (a small
// script in the page's world announces them). For a post to an address holding the marker, whose
// first `cut` characters are ASCII (so as many bytes in any code page the launcher tests on)
// and whose rest is an absolute http(s) address, it points the submission, for that one
// submission, at the rest of the address and at a new window with a name of its own, without
// opener (the submitter's formaction/formtarget when there is a submitter), and reports it.
// The engine then asks for that window (the new-window decision, then "create") and sends the
// form to the game address with the body, content type, Origin and Referer it would have sent.
// The browser answers "create" with the page a taker made from the carried post, or with none.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <optional>
#include <string>

#include "browser/embedded_browser.h"
#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

// One submission the script pointed at a window of its own.
struct CarriedSubmission {
  std::string window_name;   // the name the submission targets
  std::string form_address;  // the address the form named
  std::string form_target;   // the target the form named ("" for its own frame)
  std::string game_address;  // the part of form_address after the cut, as written
  std::string document;      // the address of the document that holds the form
};

// The page a carried post opens in: made, related to the page that posted, for the browser
// that takes it over, with that browser's settings and content (so its page keeps its scripts
// and settings), while the engine waits for the page in "create".
class CarriedPostPage : public CarriedPost {
 public:
  CarriedPostPage(WebKitWebView* poster, std::string game_address);

  // The new page for taker, when url is the game address, the engine still waits for the page
  // and taker is not the page that posted; once only. The caller shows it in taker's place.
  glib::GObjectPtr<WebKitWebView> Open(const std::string& url, WebKitWebView* taker);
  // The page Open made, or null.
  WebKitWebView* Opened() const { return opened_.get(); }
  // The engine's request has been answered: nothing can be opened any more, and the pages are
  // no longer held here.
  void Close();

 private:
  glib::GObjectPtr<WebKitWebView> poster_;
  std::string game_address_;
  glib::GObjectPtr<WebKitWebView> opened_;
  bool open_ = true;
};

class PostHandOver {
 public:
  explicit PostHandOver(WebKitWebView* view);
  ~PostHandOver();
  PostHandOver(const PostHandOver&) = delete;
  PostHandOver& operator=(const PostHandOver&) = delete;

  // Starts carrying posts to addresses holding marker (see the file comment); once.
  void Enable(const std::string& marker, std::size_t cut);
  // The engine's new-window decision: true for the window a carried submission asked for
  // (the post is then awaited in "create").
  bool ClaimWindow(WebKitNavigationAction* action);
  // The engine's "create" for the claimed window: the submission it carries, once.
  std::optional<CarriedSubmission> TakeSubmission(WebKitNavigationAction* action);

 private:
  static void OnReport(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                       gpointer self);

  WebKitUserContentManager* manager_;
  bool enabled_ = false;
  std::optional<CarriedSubmission> reported_;  // the latest submission the script reported
  std::optional<CarriedSubmission> claimed_;   // its window was claimed; "create" comes next
  std::string claimed_window_;                 // the address the claimed window is asked for
  std::optional<glib::SignalConnection> signal_;
};

}  // namespace browser
