#include "os/linux/data_folder_watch.h"

#include <glib.h>
#include <sys/statvfs.h>

#include <cerrno>

#include "os/linux/folder_write_check.h"

namespace os {

DataFolderWatch::DataFolderWatch(std::vector<std::string> folders,
                                 std::function<void()> on_unwritable)
    : folders_(std::move(folders)), on_unwritable_(std::move(on_unwritable)) {
  for (const std::string& folder : folders_) {
    const std::string problem = FolderWriteProblem(folder);
    if (!problem.empty()) {
      Found(folder, problem);
      return;
    }
  }
  check_.Set(g_timeout_add(kCheckMs, OnCheck, this));
}

std::string DataFolderWatch::SpaceProblem(const std::string& folder) {
  struct statvfs space {};
  if (statvfs(folder.c_str(), &space) != 0) return g_strerror(errno);
  if ((space.f_flag & ST_RDONLY) != 0) return g_strerror(EROFS);
  const std::uint64_t left = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  if (left < kLowSpaceBytes) return g_strerror(ENOSPC);
  return std::string();
}

gboolean DataFolderWatch::OnCheck(gpointer self) {
  auto* watch = static_cast<DataFolderWatch*>(self);
  for (const std::string& folder : watch->folders_) {
    const std::string problem = SpaceProblem(folder);
    if (problem.empty()) continue;
    watch->check_.Forget();
    watch->Found(folder, problem);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void DataFolderWatch::Found(const std::string& folder, const std::string& problem) {
  g_warning("the data folder %s cannot be written: %s", folder.c_str(), problem.c_str());
  report_.Set(g_idle_add(OnReport, this));
}

gboolean DataFolderWatch::OnReport(gpointer self) {
  auto* watch = static_cast<DataFolderWatch*>(self);
  watch->report_.Forget();
  if (watch->on_unwritable_) watch->on_unwritable_();
  return G_SOURCE_REMOVE;
}

}  // namespace os
