// Whether the program can keep what the pages store. At start-up each folder takes a test
// write (see FolderWriteProblem), made beside start-up rather than in its way; afterwards, every
// kCheckMs, the file system holding it is asked whether it became read-only or full (less than
// kLowSpaceBytes left to the user). The first problem found is traced with the folder and the
// system's words and reported once; the watch then stops. Nothing stored is touched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "glib/source_id.h"

namespace os {

class DataFolderWatch {
 public:
  static constexpr unsigned kCheckMs = 5000;
  static constexpr std::uint64_t kLowSpaceBytes = 256 * 1024;

  // on_unwritable runs on the main loop, once, the first time a folder cannot be written.
  DataFolderWatch(std::vector<std::string> folders, std::function<void()> on_unwritable);
  ~DataFolderWatch();
  DataFolderWatch(const DataFolderWatch&) = delete;
  DataFolderWatch& operator=(const DataFolderWatch&) = delete;

 private:
  struct StartCheck;
  static gboolean OnStartChecked(gpointer check);
  static gboolean OnCheck(gpointer self);
  static gboolean OnReport(gpointer self);
  // What is wrong with the folder's file system now; empty when nothing is.
  static std::string SpaceProblem(const std::string& folder);
  void Found(const std::string& folder, const std::string& problem);

  std::vector<std::string> folders_;
  std::function<void()> on_unwritable_;
  // The start-up write, made on a thread of its own (a write and its flush may take a while on
  // a busy disk, and start-up waits for nothing of it); its answer comes on the main loop.
  std::shared_ptr<StartCheck> start_;
  glib::SourceId check_;
  glib::SourceId report_;
};

}  // namespace os
