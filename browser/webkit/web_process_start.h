// Starting the engine's web process before the windows are built. The engine starts a web
// process when a view loads its first page; the launcher's view does that only once its window
// is built. An empty view of the context's own, loading the empty page at once, starts the
// process beside the building of the windows, and the program's views, related to it (see
// WebContext::NewView), load their pages in that process.
#pragma once

#include <webkit2/webkit2.h>

#include "browser/webkit/web_context.h"
#include "glib/owned.h"

namespace browser {

class WebProcessStart {
 public:
  // Makes the first view of context (none may exist yet) and loads the empty page in it.
  explicit WebProcessStart(WebContext& context);
  WebProcessStart(const WebProcessStart&) = delete;
  WebProcessStart& operator=(const WebProcessStart&) = delete;

 private:
  // Kept while the program runs: the views made later relate to it and so share its process.
  glib::GObjectPtr<WebKitWebView> view_;
};

}  // namespace browser
