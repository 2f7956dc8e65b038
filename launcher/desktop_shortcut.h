// Makes sure the user's desktop holds a link that starts the launcher. Runs once while the
// launcher window is created; an existing link of the same name is left as it is, and nothing is
// ever shown or reported.
#pragma once

#include <cstddef>
#include <string>

#include "os/shell_links.h"

// The link name is at most this many bytes of the program's file name.
inline constexpr std::size_t kMaxLinkNameBytes = 200;
// A link path longer than this does not fit and is not written.
inline constexpr std::size_t kMaxLinkPathBytes = 255;
// Channel whose link is called "Vornhal" whatever the program file is called.
inline constexpr int kFixedLinkNameChannel = 116;

// Writes <desktop>/<name>.desktop for the running program unless the program itself lies in the
// desktop folder. The name is the program's file name without a program extension (".exe",
// ".bin", ".AppImage" and the like); other dots belong to the name.
void CreateDesktopShortcut(os::ShellLinks& links, int channel_id, const std::string& icon_path);

// Writes the desktop link file <desktop>/<name>.desktop, with description as its comment, when
// no file of that name exists. description does not decide where the link goes: the desktop
// folder always does. False only when the desktop folder is not known.
bool CreateShellLink(os::ShellLinks& links, const std::string& target,
                     const std::string& description, const std::string& name,
                     const std::string& icon_path);
