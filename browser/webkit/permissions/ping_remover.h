// Keeps <a ping> from reporting the player's clicks to whoever the page names: the engine's own
// setting for it does nothing any more, so a script in the program's own script world, in every
// frame, takes the ping attribute off a clicked link or area as the click
// ends, before the engine follows the link.
#pragma once

#include <webkit2/webkit2.h>

#include "glib/owned.h"

namespace browser {

class PingRemover {
 public:
  explicit PingRemover(WebKitWebView* view);
  ~PingRemover();
  PingRemover(const PingRemover&) = delete;
  PingRemover& operator=(const PingRemover&) = delete;

 private:
  // Held: the view may be destroyed before this goes.
  glib::GObjectPtr<WebKitUserContentManager> manager_;
  glib::Owned<WebKitUserScript, webkit_user_script_unref> script_;
};

}  // namespace browser
