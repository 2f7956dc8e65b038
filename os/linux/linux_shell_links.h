// The desktop's side of the desktop shortcut: the program's path from /proc, the XDG folders,
// and links written as freedesktop desktop entries.
#pragma once

#include <string>

#include "os/shell_links.h"

namespace os {

// The program's path from the text of /proc/self/exe: the text itself when it names a file;
// for a program file removed or replaced while running (the text ends in " (deleted)") the
// file now at that path, if there is one; otherwise "" (no link to a file that is gone).
std::string ProgramPathOf(const std::string& link_text);

class LinuxShellLinks : public ShellLinks {
 public:
  // /proc/self/exe read as a path (see ProgramPathOf).
  std::string ModuleFileName() override;
  // Desktop and DesktopDirectory: the XDG desktop folder, unless that is the home folder itself
  // (the user's way of having none); Programs: the user's applications
  // folder ($XDG_DATA_HOME/applications); Startup: the user's autostart folder
  // ($XDG_CONFIG_HOME/autostart). Empty unless the folder exists.
  std::string SpecialFolderPath(SpecialFolder folder) override;
  // lstat: a symbolic link counts as existing even when it leads nowhere.
  bool FileExists(const std::string& path) override;
  // Creates path exclusively (never through a symbolic link, never over a file) as an
  // executable desktop entry named after the file, then asks GIO to mark it trusted so the
  // desktop starts it; that mark is best effort.
  bool SaveLink(const std::string& path, const std::string& target, const std::string& description,
                const std::string& icon) override;
};

}  // namespace os
