// In-memory special folders and files for the desktop shortcut; the test sets the program path,
// the folders, files already present and failures, and reads back what was written.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "os/shell_links.h"

namespace os {

class FakeShellLinks : public ShellLinks {
 public:
  struct Link {
    std::string target;
    std::string description;
    std::string icon;
    bool operator==(const Link&) const = default;
  };

  void SetModuleFileName(std::string path) { module_file_name_ = std::move(path); }
  // A folder left unset is unknown (its path is empty).
  void SetFolder(SpecialFolder folder, std::string path) { folders_[folder] = std::move(path); }
  // Something other than a link already at path (a file, a dangling symbolic link ...).
  void AddExistingFile(const std::string& path) { existing_.push_back(path); }
  // The next failing_saves calls of SaveLink write nothing and return false.
  void FailSaves(int failing_saves) { failing_saves_ = failing_saves; }

  // Links written, by path.
  const std::map<std::string, Link>& Links() const { return links_; }
  // Every call, in order, as "ModuleFileName", "SpecialFolderPath <n>", "FileExists <path>",
  // "SaveLink <path>".
  const std::vector<std::string>& Calls() const { return calls_; }

  std::string ModuleFileName() override;
  std::string SpecialFolderPath(SpecialFolder folder) override;
  bool FileExists(const std::string& path) override;
  bool SaveLink(const std::string& path, const std::string& target, const std::string& description,
                const std::string& icon) override;

 private:
  bool Exists(const std::string& path) const;

  std::string module_file_name_;
  std::map<SpecialFolder, std::string> folders_;
  std::vector<std::string> existing_;
  int failing_saves_ = 0;
  std::map<std::string, Link> links_;
  std::vector<std::string> calls_;
};

}  // namespace os
