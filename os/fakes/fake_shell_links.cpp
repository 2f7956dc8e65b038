/*
 * Keeps the shortcut's surroundings in memory and logs every public override's call before
 * answering it. Saved links and the files set up as existing together decide whether a path is
 * taken, so a link saved once makes a second save to that path fail.
 */
#include "os/fakes/fake_shell_links.h"

#include <algorithm>

namespace os {
namespace {

const char* FolderName(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::DesktopDirectory:
      return "DesktopDirectory";
    case SpecialFolder::Programs:
      return "Programs";
    case SpecialFolder::Startup:
      return "Startup";
    case SpecialFolder::Desktop:
      return "Desktop";
  }
  return "?";
}

}  // namespace

std::string FakeShellLinks::ModuleFileName() {
  calls_.push_back("ModuleFileName");
  return module_file_name_;
}

std::string FakeShellLinks::SpecialFolderPath(SpecialFolder folder) {
  calls_.push_back(std::string("SpecialFolderPath ") + FolderName(folder));
  const auto it = folders_.find(folder);
  return it == folders_.end() ? std::string() : it->second;
}

bool FakeShellLinks::FileExists(const std::string& path) {
  calls_.push_back("FileExists " + path);
  // Goes through the private Exists, as SaveLink does, so a save's own check adds no FileExists
  // line to the log.
  return Exists(path);
}

bool FakeShellLinks::SaveLink(const std::string& path, const std::string& target,
                              const std::string& description, const std::string& icon) {
  calls_.push_back("SaveLink " + path);
  // Like the real one, it never replaces what is there.
  if (failing_saves_ > 0 || Exists(path)) {
    // A save refused because the path is taken also uses up a pending failure; the clamp keeps the
    // count at 0 when none is pending.
    failing_saves_ = std::max(0, failing_saves_ - 1);
    return false;
  }
  links_[path] = Link{target, description, icon};
  return true;
}

bool FakeShellLinks::Exists(const std::string& path) const {
  return links_.contains(path) ||
         std::find(existing_.begin(), existing_.end(), path) != existing_.end();
}

}  // namespace os
