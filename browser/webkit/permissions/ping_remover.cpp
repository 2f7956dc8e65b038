#include "browser/webkit/permissions/ping_remover.h"

#include "browser/webkit/page_watch/program_world.h"

namespace browser {

namespace {

// Both as the click starts and as it ends: a page's own handler in between may put it back.
constexpr const char* kScript =
    "(function(){function strip(e){var t=e.target;"
    "var a=t&&t.closest?t.closest('a[ping],area[ping]'):null;"
    "if(a)a.removeAttribute('ping');}"
    "window.addEventListener('click',strip,true);window.addEventListener('click',strip,false);"
    "})();";

}  // namespace

PingRemover::PingRemover(WebKitWebView* view)
    : manager_(WEBKIT_USER_CONTENT_MANAGER(
          g_object_ref(webkit_web_view_get_user_content_manager(view)))),
      script_(webkit_user_script_new_for_world(kScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                               kProgramWorld, nullptr, nullptr)) {
  webkit_user_content_manager_add_script(manager_.get(), script_.get());
}

PingRemover::~PingRemover() {
  webkit_user_content_manager_remove_script(manager_.get(), script_.get());
}

}  // namespace browser
