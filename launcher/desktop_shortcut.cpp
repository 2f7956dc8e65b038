#include "launcher/desktop_shortcut.h"

#include <cstdint>
#include <string_view>

namespace {

// The program's file name, cut to kMaxLinkNameBytes (never inside a UTF-8 character), less its
// extension when it has one: the part from the last '.' on, unless that '.' begins the name.
std::string LinkNameOf(std::string_view file_name) {
  if (file_name.size() > kMaxLinkNameBytes) {
    std::size_t cut = kMaxLinkNameBytes;
    while (cut > 0 && (static_cast<std::uint8_t>(file_name[cut]) & 0xC0) == 0x80) --cut;
    file_name = file_name.substr(0, cut);
  }
  const std::size_t dot = file_name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) file_name = file_name.substr(0, dot);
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
