#include "browser/webkit/web_context.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "browser/webkit/web_process_limits.h"

namespace browser {

namespace {

std::string JoinPath(const char* base, const char* name) {
  gchar* joined = g_build_filename(base, name, nullptr);
  std::string path = joined;
  g_free(joined);
  return path;
}

// The folder exists and only its owner may enter it, also when it was there with looser modes.
void MakePrivateFolder(const std::string& path) {
  if (g_mkdir_with_parents(path.c_str(), 0700) != 0 || g_chmod(path.c_str(), 0700) != 0) {
    g_warning("the folder %s cannot be made private: %s", path.c_str(), g_strerror(errno));
  }
}

// The file exists (empty when new: the engine's cookie database starts from nothing) and only
// its owner may read it. A symbolic link is left alone.
void MakePrivateFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || fchmod(fd, 0600) != 0) {
    g_warning("the file %s cannot be made private: %s", path.c_str(), g_strerror(errno));
  }
  if (fd >= 0) close(fd);
}

}  // namespace

WebContext::WebContext(std::string data_dir, std::string cache_dir)
    : data_dir_(std::move(data_dir)), cache_dir_(std::move(cache_dir)) {
  // Cookies and page storage are the player's logins: no other user of the machine reads them.
  MakePrivateFolder(data_dir_);
  MakePrivateFolder(cache_dir_);
  MakePrivateFile(CookieFile());
  data_manager_ = glib::Adopt(
      webkit_website_data_manager_new("base-data-directory", data_dir_.c_str(),
                                      "base-cache-directory", cache_dir_.c_str(), nullptr));
  const MemoryPressureSettings memory = WebProcessMemorySettings();
  context_ = glib::Adopt(WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager_.get(),
                   "memory-pressure-settings", memory.get(), nullptr)));
  SandboxWebProcesses(context_.get(), data_dir_, cache_dir_);
  // A page whose certificate cannot be trusted is not loaded (the browser says so in its notice).
  webkit_website_data_manager_set_tls_errors_policy(data_manager_.get(),
                                                    WEBKIT_TLS_ERRORS_POLICY_FAIL);
  downloads_.emplace(context_.get());

  WebKitCookieManager* cookies =
      webkit_website_data_manager_get_cookie_manager(data_manager_.get());
  webkit_cookie_manager_set_persistent_storage(cookies, CookieFile().c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  // The program shows only the partner's and the game's pages; a login inside a frame from
  // another host (a framed game or payment page) must keep its cookies.
  webkit_cookie_manager_set_accept_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
  g_weak_ref_init(&process_view_, nullptr);
}

WebContext::~WebContext() {
  g_weak_ref_clear(&process_view_);
}

std::string WebContext::CookieFile() const {
  return JoinPath(data_dir_.c_str(), "cookies.sqlite");
}

glib::GObjectPtr<WebKitWebView> WebContext::NewView() {
  glib::GObjectPtr<WebKitSettings> settings = glib::Adopt(webkit_settings_new());
  // A strong reference while the new view is made, or empty once that view has gone.
  const glib::GObjectPtr<WebKitWebView> related =
      glib::Adopt(static_cast<WebKitWebView*>(g_weak_ref_get(&process_view_)));
  GtkWidget* view = nullptr;
  if (related) {
    // The engine takes the context from the related view.
    view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related.get(), "settings",
                                   settings.get(), nullptr));
  } else {
    view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "settings",
                                   settings.get(), nullptr));
    g_weak_ref_set(&process_view_, view);
  }
  return glib::AdoptFloating(WEBKIT_WEB_VIEW(view));
}

}  // namespace browser
