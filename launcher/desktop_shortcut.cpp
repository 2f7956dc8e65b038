#include "launcher/desktop_shortcut.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Extensions a program file on Linux may carry; any other dot in the name is part of it
// ("vornhal-1.1.1" keeps its name).
constexpr std::array<std::string_view, 6> kProgramExtensions = {".exe", ".bin",      ".run",
                                                                ".sh",  ".AppImage", ".x86_64"};

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (end.size() >= text.size()) return false;  // a name that is only an extension keeps it
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// The program's file name less a known program extension, cut to kMaxLinkNameBytes (never
// inside a UTF-8 character).
std::string LinkNameOf(std::string_view file_name) {
  for (std::string_view extension : kProgramExtensions) {
    if (EndsWithIgnoringCase(file_name, extension)) {
      file_name.remove_suffix(extension.size());
      break;
    }
  }
  if (file_name.size() > kMaxLinkNameBytes) {
    std::size_t cut = kMaxLinkNameBytes;
    while (cut > 0 && (static_cast<std::uint8_t>(file_name[cut]) & 0xC0) == 0x80) --cut;
    file_name = file_name.substr(0, cut);
  }
  return std::string(file_name);
}

}  // namespace

void CreateDesktopShortcut(os::ShellLinks& links, int channel_id, const std::string& icon_path) {
  const std::string program = links.ModuleFileName();
  if (program.empty()) return;  // without the program's path there is nothing to link to
  const std::size_t slash = program.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = LinkNameOf(std::string_view(program).substr(name_start));
  if (channel_id == kFixedLinkNameChannel) name = "Vornhal";
  const std::string folder = slash == std::string::npos ? std::string() : program.substr(0, slash);

  const std::string desktop = links.SpecialFolderPath(os::SpecialFolder::DesktopDirectory);
  const std::string programs = links.SpecialFolderPath(os::SpecialFolder::Programs);
  const std::string startup = links.SpecialFolderPath(os::SpecialFolder::Startup);

  // The launcher started from the desktop itself needs no link to itself there.
  if (folder == desktop) return;

  // All three write the same desktop link; the folder only becomes its description. The first
  // that writes it wins, the others find it present.
  CreateShellLink(links, program, desktop, name, icon_path);
  CreateShellLink(links, program, programs, name, icon_path);
  CreateShellLink(links, program, startup, name, icon_path);
}

bool CreateShellLink(os::ShellLinks& links, const std::string& target,
                     const std::string& description, const std::string& name,
                     const std::string& icon_path) {
  if (links.SpecialFolderPath(os::SpecialFolder::DesktopDirectory).empty()) return false;

  const std::string desktop = links.SpecialFolderPath(os::SpecialFolder::Desktop);
  if (desktop.empty()) return true;
  const std::string link_path = desktop + "/" + name + ".desktop";
  if (!links.FileExists(link_path) && link_path.size() <= kMaxLinkPathBytes) {
    links.SaveLink(link_path, target, description, icon_path);
  }
  return true;
}
