// Where a page's navigation comes from, as the engine knows it when it asks whether to make it:
// the engine's navigation action names neither the document that held the link nor the
// Referer it would send. A script in a world of its own (the page can neither see nor imitate
// it) reports each click on a link and each form submission: the document's address, the
// element's referrer policy (referrerpolicy, rel="noreferrer") and the document's
// <meta name="referrer">; the page's Referrer-Policy header comes from its main resource.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "browser/embedded_browser.h"
#include "glib/signal_connection.h"

namespace browser {

class ReferrerWatch {
 public:
  explicit ReferrerWatch(WebKitWebView* view);
  ~ReferrerWatch();
  ReferrerWatch(const ReferrerWatch&) = delete;
  ReferrerWatch& operator=(const ReferrerWatch&) = delete;

  // Fills request.referrer_source and referrer_policy for a navigation the page started (a
  // link, a form, a script run by a click), and the method of a submitted form; leaves them
  // as they are for the program's own loads, reloads and history moves.
  void Describe(WebKitNavigationAction* action, NavigationRequest& request);
  // Watches view from now on: a page that took the watched page's place with the same content
  // manager (a carried form post).
  void Follow(WebKitWebView* view);

 private:
  struct Report {
    std::string source;
    std::string element_policy;
    std::string meta_policy;
    std::string form_method;  // "GET" or "POST" for a form, "" for a link
  };
  static void OnReport(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                       gpointer self);
  // The policy of the Referrer-Policy header of the view's current page, when source is it.
  std::string HeaderPolicy(const std::string& source) const;

  WebKitWebView* view_;
  WebKitUserContentManager* manager_;
  std::optional<Report> last_;  // the last click or submission not yet matched to a navigation
  std::optional<glib::SignalConnection> signal_;
};

}  // namespace browser
