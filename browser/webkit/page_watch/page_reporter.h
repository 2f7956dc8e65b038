// What the program learns from its pages, through one script world of its own and one message
// handler. The world's scripts run in every frame and the page can neither see nor imitate
// them. Its own script reports each document as it starts, and each link click and form
// submission (form.submit() included) as it leaves the document, and each press of a button or
// key of the player inside the document; the program's other scripts
// of the world (PostHandOver's) report through the same function. Every report names the frame
// it comes from as the world reads it: top or not, its origin and its address, with the
// element's and the document's referrer policy and, for a form, its method and target. A script
// of the world may wait for the program's answer to its report (Answer): vornhalReport returns
// the handler's promise, which resolves to the answer (undefined where the kind has none).
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "glib/signal_connection.h"

namespace browser {

struct PageReport {
  // "document" as a document starts, "click" for a link, "submit" for a form, "press" for the
  // player's button or key; the program's other scripts name their own kinds.
  std::string kind;
  bool top = false;             // from the top document
  std::string origin;           // the document's origin ("null" for an opaque one)
  std::string document;         // the document's address
  std::string address;          // where the link or form goes
  std::string element_policy;   // the element's referrerpolicy, or "no-referrer" for rel=noreferrer
  std::string document_policy;  // the document's <meta name="referrer">
  std::string method;           // "GET" or "POST" for a form
  std::string target;           // the target the link or form names
  std::string window;           // a window name the reporting script chose
  std::string parent;           // the parent document's origin (location.ancestorOrigins)
  bool may_fill_screen = false;  // document.fullscreenEnabled: its frame lets it go full screen
};

class PageReporter {
 public:
  using Listener = std::function<void(const PageReport&)>;
  using Answerer = std::function<bool(const PageReport&)>;

  explicit PageReporter(WebKitWebView* view);
  ~PageReporter();
  PageReporter(const PageReporter&) = delete;
  PageReporter& operator=(const PageReporter&) = delete;

  // Hands the reports of one kind to listener from now on.
  void Listen(std::string kind, Listener listener);
  // Answers the reports of one kind with answerer's yes or no from now on (one per kind).
  void Answer(std::string kind, Answerer answerer);
  // Adds a script to the program's world in every frame, at document start, after the
  // reporter's own: it may report with vornhalReport(kind, element, address, method, target,
  // window).
  void AddScript(const std::string& source);
  // Adds a script to the page's own world in every frame, at document start.
  void AddPageScript(const std::string& source);

 private:
  static gboolean OnMessage(WebKitUserContentManager* manager, JSCValue* value,
                            WebKitScriptMessageReply* reply, gpointer self);

  WebKitUserContentManager* manager_;
  std::vector<std::pair<std::string, Listener>> listeners_;
  std::vector<std::pair<std::string, Answerer>> answerers_;
  std::optional<glib::SignalConnection> signal_;
};

}  // namespace browser
