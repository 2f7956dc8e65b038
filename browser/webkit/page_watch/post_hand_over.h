// Form posts carried whole to the game: the engine gives no body with a navigation it is asked
// about, so a form the page posts to a hand-over address is not cancelled and re-sent; the
// engine posts it itself, in a page of its own that a browser takes over.
//
// A script in the program's world (see PageReporter) sees each form submission the page has not
// cancelled, those a script sends with submit() included (a small script in the page's world
// announces them). For a post the browser carries (see CarriedGameAddress: the script decides
// the same in the page) it points the submission, for that one submission, at the game address
// and at a new window with a name of its own, without opener (the submitter's
// formaction/formtarget when there is a submitter), and reports it ("carry").
// The engine then asks for that window (the new-window decision, then "create") and sends the
// form to the game address with the body, content type, Origin and Referer it would have sent.
// The browser answers "create" with the page a taker made from the carried post, or with none.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <optional>
#include <string>

#include "browser/embedded_browser.h"
#include "browser/webkit/page_watch/page_reporter.h"
#include "glib/owned.h"

namespace browser {

// One submission the script pointed at a window of its own: the report names the window it
// targets (window), the address and target the form named, and the form's document.
struct CarriedSubmission {
  PageReport report;
  std::string game_address;  // the part of the form's address after the cut, as written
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
  explicit PostHandOver(PageReporter& reporter) : reporter_(reporter) {}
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
  void Reported(const PageReport& report);

  PageReporter& reporter_;
  std::string marker_;
  std::size_t cut_ = 0;
  std::optional<CarriedSubmission> reported_;  // the latest submission the script reported
  std::optional<CarriedSubmission> claimed_;   // its window was claimed; "create" comes next
  std::string claimed_window_;                 // the address the claimed window is asked for
};

}  // namespace browser
