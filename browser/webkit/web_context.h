// The one persistent web engine context every view of the program shares: one website data
// manager (disk cache, local storage, cookies), so the game window sees the login the launcher
// made and a player stays logged in between runs.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "glib/owned.h"

namespace browser {

class WebContext {
 public:
  // Website data under data_dir (cookies in data_dir/cookies.sqlite), caches under cache_dir.
  WebContext(std::string data_dir, std::string cache_dir);
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  // The user's context: $XDG_DATA_HOME/vornhal and $XDG_CACHE_HOME/vornhal.
  static std::shared_ptr<WebContext> ForUser();

  WebKitWebContext* Context() const { return context_.get(); }
  WebKitWebsiteDataManager* DataManager() const { return data_manager_.get(); }
  const std::string& DataDir() const { return data_dir_; }
  const std::string& CacheDir() const { return cache_dir_; }
  std::string CookieFile() const;

  // A new view in this context with settings of its own (floating reference already sunk).
  glib::GObjectPtr<WebKitWebView> NewView() const;

 private:
  std::string data_dir_;
  std::string cache_dir_;
  glib::GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  glib::GObjectPtr<WebKitWebContext> context_;
};

}  // namespace browser
