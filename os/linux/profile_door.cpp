/*
 * Lets a second start reach the running launcher over a Unix stream socket. Open binds the socket
 * and has the GLib main loop call Answer for arriving connections; Knock is the other end, run in
 * the second process, and blocks until it has a reply or gives up. Both ends compare fixed
 * messages byte for byte, so the two constants below are the whole protocol.
 */
#include "os/linux/profile_door.h"

#include <glib-unix.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

namespace {

constexpr const char kKnock[] = "raise\n";
constexpr const char kAnswer[] = "ok\n";
// How long a knock waits for the running launcher's answer (its loop may be busy a while).
constexpr int kAnswerWaitMs = 15000;

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The terminating zero must fit too: with Linux's 108-byte sun_path the longest path is 107
  // bytes.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

ProfileDoor::~ProfileDoor() {
  // The watch goes before the descriptor closes, so the main loop never polls a closed or reused
  // number. The socket file is removed only if Open succeeded.
  watch_.Remove();
  if (fd_ >= 0) {
    close(fd_);
    g_unlink(path_.c_str());
  }
}

std::string ProfileDoor::SocketPath(const std::string& name) {
  const std::string path = std::string(g_get_user_runtime_dir()) + "/vornhal/" + name + ".sock";
  sockaddr_un address;
  return FillAddress(path, address) ? path : std::string();
}

bool ProfileDoor::Open(const std::string& path, std::function<void()> on_knock) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return false;
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // bind fails with EADDRINUSE when the file exists, even if nobody listens on it any more.
  g_unlink(path.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 8) != 0) {
    g_warning("the profile's door %s cannot be opened: %s", path.c_str(), g_strerror(errno));
    close(fd);
    return false;
  }
  // Stored only once listening works; after a failed Open fd_ is still -1 and the destructor
  // leaves the path alone.
  fd_ = fd;
  path_ = path;
  on_knock_ = std::move(on_knock);
  // The callback holds a plain pointer to this object, which must therefore stay at its address
  // while the watch lives.
  watch_.Set(g_unix_fd_add(
      fd_, G_IO_IN,
      [](gint, GIOCondition, gpointer self) -> gboolean {
        static_cast<ProfileDoor*>(self)->Answer();
        return G_SOURCE_CONTINUE;
      },
      this));
  return true;
}

void ProfileDoor::Answer() {
  // Takes one visitor per call; others stay queued and wake the loop again. The accepted socket
  // does not inherit SOCK_NONBLOCK, so the receive below waits, up to its timeout.
  const int visitor = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (visitor < 0) return;
  // A visitor that sends nothing does not hold the loop for long.
  timeval limit{1, 0};
  setsockopt(visitor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // Seven bytes for the six of "raise\n": the last stays zero and ends the string for strcmp.
  char request[sizeof kKnock] = {};
  const ssize_t got = recv(visitor, request, sizeof kKnock - 1, MSG_WAITALL);
  if (got == static_cast<ssize_t>(sizeof kKnock - 1) && std::strcmp(request, kKnock) == 0) {
    g_debug("a second start of this profile: its window comes to the front");
    // Runs before the reply, so "ok" tells the visitor that the callback has returned.
    if (on_knock_) on_knock_();
    // MSG_NOSIGNAL keeps a visitor that has already left from killing this process with SIGPIPE.
    send(visitor, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
  }
  close(visitor);
}

ProfileDoor::KnockResult ProfileDoor::Knock(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return KnockResult::NoDoor;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return KnockResult::NoDoor;
  // The kernel completes the connection from the listen queue, so this can succeed while the
  // launcher's loop is busy; only the reply shows that it reacted.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return KnockResult::NoDoor;
  }
  bool answered = false;
  if (send(fd, kKnock, sizeof kKnock - 1, MSG_NOSIGNAL) ==
      static_cast<ssize_t>(sizeof kKnock - 1)) {
    pollfd wait{fd, POLLIN, 0};
    char reply[sizeof kAnswer] = {};
    // A timeout makes poll return 0, and a peer that closes without replying makes recv return 0;
    // both end as Silent.
    answered = poll(&wait, 1, kAnswerWaitMs) == 1 &&
               recv(fd, reply, sizeof kAnswer - 1, MSG_WAITALL) ==
                   static_cast<ssize_t>(sizeof kAnswer - 1) &&
               std::strcmp(reply, kAnswer) == 0;
  }
  close(fd);
  return answered ? KnockResult::Answered : KnockResult::Silent;
}

}  // namespace os
