/*
 * A detached thread makes the test writes and posts its answer to the main loop, which either
 * reports a problem or starts the periodic space check. The thread, the posted source and the
 * watch share one StartCheck, so a late answer stays valid after the watch is gone.
 */
#include "os/linux/data_folder_watch.h"

#include <glib.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <thread>

#include "os/linux/folder_write_check.h"

namespace os {

struct DataFolderWatch::StartCheck {
  DataFolderWatch* watch;  // null once the watch has gone; read and written on the main loop
  std::string folder;      // the first folder that cannot be written, and why
  std::string problem;
};

DataFolderWatch::DataFolderWatch(std::vector<std::string> folders,
                                 std::function<void()> on_unwritable)
    : folders_(std::move(folders)),
      on_unwritable_(std::move(on_unwritable)),
      start_(std::make_shared<StartCheck>(StartCheck{this, {}, {}})) {
  // Captures copies and never this, since the watch may be destroyed during a slow write.
  std::thread([check = start_, folders = folders_] {
    for (const std::string& folder : folders) {
      std::string problem = FolderWriteProblem(folder);
      if (problem.empty()) continue;
      check->folder = folder;
      check->problem = std::move(problem);
      break;
    }
    // The source owns a heap copy of the shared pointer, deleted by its destroy callback. The
    // thread writes nothing to the check after posting it.
    g_idle_add_full(G_PRIORITY_DEFAULT, OnStartChecked, new std::shared_ptr<StartCheck>(check),
                    [](gpointer data) { delete static_cast<std::shared_ptr<StartCheck>*>(data); });
  }).detach();
}

DataFolderWatch::~DataFolderWatch() {
  // Nothing waits for the thread; OnStartChecked finds null and stops. No lock guards the pointer,
  // so destroy the watch on the main loop's thread.
  start_->watch = nullptr;
}

gboolean DataFolderWatch::OnStartChecked(gpointer data) {
  const StartCheck& check = **static_cast<std::shared_ptr<StartCheck>*>(data);
  DataFolderWatch* watch = check.watch;
  if (watch == nullptr) return G_SOURCE_REMOVE;
  if (!check.problem.empty()) {
    watch->Found(check.folder, check.problem);
  } else {
    watch->check_.Set(g_timeout_add(kCheckMs, OnCheck, watch));
  }
  return G_SOURCE_REMOVE;
}

std::string DataFolderWatch::SpaceProblem(const std::string& folder) {
  struct statvfs space {};
  if (statvfs(folder.c_str(), &space) != 0) return g_strerror(errno);
  if ((space.f_flag & ST_RDONLY) != 0) return g_strerror(EROFS);
  // f_bavail counts blocks of f_frsize bytes: with 4096-byte blocks, 63 left (258048 bytes) is
  // reported as full, 64 (262144) is not.
  const std::uint64_t left = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  if (left < kLowSpaceBytes) return g_strerror(ENOSPC);
  return std::string();
}

gboolean DataFolderWatch::OnCheck(gpointer self) {
  auto* watch = static_cast<DataFolderWatch*>(self);
  for (const std::string& folder : watch->folders_) {
    const std::string problem = SpaceProblem(folder);
    if (problem.empty()) continue;
    // Returning G_SOURCE_REMOVE ends this timer, so its id must not be kept.
    watch->check_.Forget();
    watch->Found(folder, problem);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void DataFolderWatch::Found(const std::string& folder, const std::string& problem) {
  g_warning("the data folder %s cannot be written: %s", folder.c_str(), problem.c_str());
  // The callback runs from a source of its own, after the check that found the problem has
  // returned.
  report_.Set(g_idle_add(OnReport, this));
}

gboolean DataFolderWatch::OnReport(gpointer self) {
  auto* watch = static_cast<DataFolderWatch*>(self);
  watch->report_.Forget();
  if (watch->on_unwritable_) watch->on_unwritable_();
  return G_SOURCE_REMOVE;
}

}  // namespace os
