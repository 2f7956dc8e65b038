// The script dialogs (alert, confirm, prompt, the leave-page question) of a view's pages:
//   - a frame of another site than the top page's shows none: a script put into every such
//     frame, in the page's own script world, answers its alert, confirm and prompt as cancelled
//     (undefined, false, null) and reports the first of a page load, which is traced. The
//     script carries the top page's site; it is put in anew when a top page commits, so the
//     frames of that page get it;
//   - the top page's own dialogs show as the engine shows them, inside the view (the program's
//     other windows stay usable meanwhile), until the page load has shown DialogBudget's
//     number; later ones are answered as cancelled and traced;
//   - the leave-page question is never asked: the page is left, so no page keeps the program
//     from going on.
// A frame that takes a fresh alert from a frame of its own goes past the script; the budget
// still holds for it.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "browser/rules/dialog_budget.h"
#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

class ScriptDialogs {
 public:
  explicit ScriptDialogs(WebKitWebView* view);
  ~ScriptDialogs();
  ScriptDialogs(const ScriptDialogs&) = delete;
  ScriptDialogs& operator=(const ScriptDialogs&) = delete;

  // The script for the frames of a page of top_site (SiteOf), in the page's own world.
  static std::string FrameScript(const std::string& top_site);

 private:
  static gboolean OnDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void OnFrameRefused(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                             gpointer self);
  void PutFrameScript(const std::string& top_site);

  WebKitWebView* view_;
  // Held: the view may be destroyed before this goes.
  glib::GObjectPtr<WebKitUserContentManager> manager_;
  DialogBudget budget_;
  bool frame_refusal_traced_ = false;
  bool budget_refusal_traced_ = false;
  glib::Owned<WebKitUserScript, webkit_user_script_unref> frame_script_;
  glib::SignalConnection dialog_;
  glib::SignalConnection load_;
  glib::SignalConnection refused_;
};

}  // namespace browser
