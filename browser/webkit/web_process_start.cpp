/*
 * Takes a new view from the context and immediately loads about:blank.
 */
#include "browser/webkit/web_process_start.h"

namespace browser {

WebProcessStart::WebProcessStart(WebContext& context) : view_(context.NewView()) {
  webkit_web_view_load_uri(view_.get(), "about:blank");
}

}  // namespace browser
