// What making the desktop shortcut needs of the desktop: the running program's path, the user's
// special folders, a file test and the writing of a link file.
#pragma once

#include <string>

namespace os {

enum class SpecialFolder {
  DesktopDirectory,  // the folder holding the desktop's files
  Programs,          // the start menu's programs (applications) folder
  Startup,           // the folder of programs started at log-in
  Desktop,           // the desktop as the shell shows it; the same folder here
};

class ShellLinks {
 public:
  virtual ~ShellLinks() = default;

  // The running program file's full path; empty when it cannot be read.
  virtual std::string ModuleFileName() = 0;
  // The folder's full path without a trailing separator; empty when the folder is not known or
  // does not exist. Never creates a folder.
  virtual std::string SpecialFolderPath(SpecialFolder folder) = 0;
  // True when anything exists at path, a dangling symbolic link included.
  virtual bool FileExists(const std::string& path) = 0;
  // Writes a new link file at path that starts target, with description as its comment and
  // icon as its picture. Never writes through a symbolic link and never replaces an existing
  // file. False when nothing was written.
  virtual bool SaveLink(const std::string& path, const std::string& target,
                        const std::string& description, const std::string& icon) = 0;
};

}  // namespace os
