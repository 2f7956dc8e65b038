#include "os/linux/linux_shell_links.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "glib/owned.h"
#include "os/linux/desktop_entry.h"

namespace os {
namespace {

// Closes the descriptor on destruction.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  // Closes now and reports whether the data reached the file system.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string ExistingDirectory(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  return path;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The link's display name: its file name without ".desktop", or the program's file name when
// that leaves nothing.
std::string LinkName(const std::string& path, const std::string& target) {
  std::string_view name = path;
  name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  constexpr std::string_view kSuffix = ".desktop";
  if (name.ends_with(kSuffix)) name.remove_suffix(kSuffix.size());
  if (!name.empty()) return std::string(name);
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

void MarkTrusted(const std::string& path) {
  const glib::GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  // Not every file system keeps GIO metadata; without the mark the entry still works.
  GError* error = nullptr;
  if (!g_file_set_attribute_string(file.get(), "metadata::trusted", "true",
                                   G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, &error)) {
    g_debug("the desktop link %s is not marked trusted: %s", path.c_str(),
            error != nullptr ? error->message : "no reason given");
  }
  if (error != nullptr) g_error_free(error);
}

}  // namespace

std::string ProgramPathOf(const std::string& link_text) {
  // The kernel appends this to the path of a program file that was removed or replaced while
  // the program runs.
  constexpr std::string_view kDeleted = " (deleted)";
  struct stat info {};
  if (stat(link_text.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return link_text;
  const std::string_view text(link_text);
  if (text.size() <= kDeleted.size() || text.substr(text.size() - kDeleted.size()) != kDeleted) {
    return {};
  }
  // A file put in its place (an update) is what a link should start; with none, no link.
  std::string path(text.substr(0, text.size() - kDeleted.size()));
  if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
  return {};
}

std::string LinuxShellLinks::ModuleFileName() {
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return ProgramPathOf(std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string LinuxShellLinks::SpecialFolderPath(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Desktop:
    case SpecialFolder::DesktopDirectory: {
      const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
      if (desktop == nullptr) return {};
      const std::string path = ExistingDirectory(desktop);
      // A desktop set to the home folder means the user has no desktop folder (xdg-user-dirs
      // resets a removed folder that way); links do not belong in the home folder.
      return path == ExistingDirectory(g_get_home_dir()) ? std::string() : path;
    }
    case SpecialFolder::Programs:
      return ExistingDirectory(std::string(g_get_user_data_dir()) + "/applications");
    case SpecialFolder::Startup:
      return ExistingDirectory(std::string(g_get_user_config_dir()) + "/autostart");
  }
  return {};
}

bool LinuxShellLinks::FileExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool LinuxShellLinks::SaveLink(const std::string& path, const std::string& target,
                               const std::string& description, const std::string& icon) {
  FileDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755));
  if (fd.Get() < 0) {
    g_warning("the desktop link %s cannot be created: %s", path.c_str(), g_strerror(errno));
    return false;
  }
  const std::string text = DesktopEntryText(LinkName(path, target), target, description, icon);
  // The mode is set explicitly: the process's umask must not take the executable bits away.
  const bool written = WriteAll(fd.Get(), text) && fchmod(fd.Get(), 0755) == 0 && fd.Close();
  if (!written) {
    g_warning("the desktop link %s cannot be written: %s", path.c_str(), g_strerror(errno));
    unlink(path.c_str());  // the file is ours, created above; leave no half-written link
    return false;
  }
  MarkTrusted(path);
  return true;
}

}  // namespace os
