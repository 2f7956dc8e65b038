#include "os/linux/folder_write_check.h"

#include <fcntl.h>
#include <glib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace os {

namespace {

// As much as a small save writes: a full disk refuses it even where a file can still be made.
constexpr std::size_t kProbeBytes = 16384;

}  // namespace

std::string FolderWriteProblem(const std::string& folder) {
  std::vector<char> name(folder.begin(), folder.end());
  const std::string tail = "/.write-check-XXXXXX";
  name.insert(name.end(), tail.begin(), tail.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return g_strerror(errno);
  const std::vector<char> bytes(kProbeBytes, '\0');
  int error = 0;
  std::size_t written = 0;
  while (error == 0 && written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  unlink(name.data());
  return error == 0 ? std::string() : std::string(g_strerror(error));
}

}  // namespace os
