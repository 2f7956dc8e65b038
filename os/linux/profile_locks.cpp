/*
 * Holds at most one profile at a time, through an open descriptor whose flock lasts as long as it
 * stays open.
 */
#include "os/linux/profile_locks.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace os {

ProfileLocks::~ProfileLocks() {
  if (held_fd_ >= 0) close(held_fd_);
}

std::string ProfileLocks::LockFile(const std::string& data_dir) {
  return data_dir + "/launcher.lock";
}

SlotLocks::Hold ProfileLocks::TryHold(const std::string& data_dir) {
  // Must come before the new attempt: flock treats two opens of one file as rivals even within a
  // process, so retrying the held folder would report Busy.
  if (held_fd_ >= 0) {
    close(held_fd_);
    held_fd_ = -1;
  }
  g_mkdir_with_parents(data_dir.c_str(), 0700);
  const std::string path = LockFile(data_dir);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A folder that cannot be written may still hold the lock file of an earlier run.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    g_message("no lock on the profile %s: %s", data_dir.c_str(), g_strerror(errno));
    return Hold::Failed;
  }
  // LOCK_NB returns at once instead of waiting for the holder. flock also accepts the read-only
  // descriptor.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    held_fd_ = fd;
    return Hold::Taken;
  }
  // Saved first, because close may overwrite errno.
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return Hold::Busy;
  g_message("no lock on the profile %s: %s", data_dir.c_str(), g_strerror(error));
  return Hold::Failed;
}

}  // namespace os
