/*
 * Builds a cookie for path "/" that lasts 3600 seconds, then runs the main loop until the
 * completion callback sets done. That flag lives on this stack frame, so the function must not
 * return earlier.
 */
#include "add_cookie.h"

#include <libsoup/soup.h>

#include "glib/owned.h"
#include "os/webkit/main_context_wait.h"

void AddCookie(WebKitWebsiteDataManager* manager, const char* domain, const char* name) {
  glib::Owned<SoupCookie, soup_cookie_free> cookie(
      soup_cookie_new(name, "value", domain, "/", 3600));
  bool done = false;
  webkit_cookie_manager_add_cookie(
      webkit_website_data_manager_get_cookie_manager(manager), cookie.get(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer flag) {
        webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        *static_cast<bool*>(flag) = true;
      },
      &done);
  os::webkit::RunUntil(done);
}
