// The one persistent web engine context every view of the program shares: one website data
// manager (disk cache, local storage, cookies), so the game window sees the login the launcher
// made and a player stays logged in between runs. The views share one web process too, as the
// pages of one browser window do: the game window's empty page starts no process of its own at
// start-up, and the game page is loaded by a process that is already running. Its downloads go
// through a DownloadGuard; a certificate that cannot be trusted fails the load. Its web processes
// run sandboxed and under a memory limit (web_process_limits.h).
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "browser/webkit/downloads/download_guard.h"
#include "glib/owned.h"

namespace browser {

class WebContext {
 public:
  // Website data under data_dir (cookies in data_dir/cookies.sqlite), caches under cache_dir.
  // Both folders are made and kept private (0700), the cookie file too (0600).
  WebContext(std::string data_dir, std::string cache_dir);
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;
  ~WebContext();

  WebKitWebContext* Context() const { return context_.get(); }
  WebKitWebsiteDataManager* DataManager() const { return data_manager_.get(); }
  const std::string& DataDir() const { return data_dir_; }
  const std::string& CacheDir() const { return cache_dir_; }
  std::string CookieFile() const;

  // A new view in this context with settings of its own (floating reference already sunk),
  // related to the first view made here while that view lives, so both use one web process.
  glib::GObjectPtr<WebKitWebView> NewView();

  // The windows the pages of every view have open (PopupWindows keeps the count).
  std::size_t& OpenPageWindows() { return open_page_windows_; }

 private:
  std::string data_dir_;
  std::string cache_dir_;
  glib::GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  glib::GObjectPtr<WebKitWebContext> context_;
  // The view whose web process the later views share; empty once that view is gone.
  GWeakRef process_view_;
  std::size_t open_page_windows_ = 0;
  std::optional<DownloadGuard> downloads_;  // made with the context
};

}  // namespace browser
