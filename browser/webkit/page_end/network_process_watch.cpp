/*
 * Finds the engine's network process by name among the program's descendants in /proc, then waits
 * for its end through a pidfd on the GLib main loop. The watch is in one of two states: looking,
 * with a timer and no descriptor, or waiting, with a descriptor and no timer. A successful look
 * moves it to waiting; the end of the process moves it back and then calls the owner.
 */
#include "browser/webkit/page_end/network_process_watch.h"

#include <glib-unix.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace browser {

namespace {

constexpr guint kLookMs = 1000;
// The engine's network helper as /proc names it (the kernel keeps 15 bytes of the name).
constexpr const char* kNetworkProcessName = "WebKitNetworkPr";
// Helpers may run under a sandbox launcher: the network process can be a grandchild.
constexpr int kMaxDepth = 4;

struct ProcessEntry {
  int parent = 0;
  std::string name;
};

// pid -> parent and name, read from /proc/PID/stat ("pid (name) state ppid ...").
std::map<int, ProcessEntry> ReadProcesses() {
  std::map<int, ProcessEntry> processes;
  GDir* proc = g_dir_open("/proc", 0, nullptr);
  if (proc == nullptr) return processes;
  while (const gchar* entry = g_dir_read_name(proc)) {
    if (!g_ascii_isdigit(entry[0])) continue;
    std::ifstream stat(std::string("/proc/") + entry + "/stat");
    std::string line;
    // A process may end between the listing and the read; it is skipped.
    if (!std::getline(stat, line)) continue;
    const std::size_t open = line.find('(');
    // The last ")" is taken because a name may hold brackets itself: "42 (a) b) S 7" gives the
    // name "a) b" and the parent 7.
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    ProcessEntry process;
    if (!(rest >> state >> process.parent)) continue;
    process.name = line.substr(open + 1, close - open - 1);
    processes[std::atoi(entry)] = process;
  }
  g_dir_close(proc);
  return processes;
}

int FindNetworkProcess() {
  const std::map<int, ProcessEntry> processes = ReadProcesses();
  const int self = getpid();
  for (const auto& [pid, process] : processes) {
    if (process.name != kNetworkProcessName) continue;
    int parent = process.parent;
    // Checks up to four ancestors: with program 100, launcher 120 and helper 130, the first step
    // sees 120 and the second 100, a match. Ids 0 and 1 end the climb, and so does a parent
    // missing from the snapshot. Another program's helper is passed over this way.
    for (int depth = 0; depth < kMaxDepth && parent > 1; ++depth) {
      if (parent == self) return pid;
      const auto up = processes.find(parent);
      if (up == processes.end()) break;
      parent = up->second.parent;
    }
  }
  return 0;
}

}  // namespace

NetworkProcessWatch::NetworkProcessWatch(std::function<void()> on_end)
    : on_end_(std::move(on_end)) {
  StartLooking();
}

NetworkProcessWatch::~NetworkProcessWatch() {
  // Both sources hold a plain pointer to this object, and one polls the descriptor, so they go
  // before it is closed.
  look_.Remove();
  wait_.Remove();
  if (pidfd_ >= 0) close(pidfd_);
}

void NetworkProcessWatch::StartLooking() {
  look_.Set(g_timeout_add(kLookMs, OnLook, this));
}

gboolean NetworkProcessWatch::OnLook(gpointer self) {
  auto* watch = static_cast<NetworkProcessWatch*>(self);
  if (!watch->Look()) return G_SOURCE_CONTINUE;
  watch->look_.Forget();
  return G_SOURCE_REMOVE;
}

bool NetworkProcessWatch::Look() {
  const int pid = FindNetworkProcess();
  if (pid == 0) return false;
  // Called by number, so no C library wrapper is needed; the descriptor turns readable when the
  // process ends.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) {
    g_debug("the network process %d cannot be watched: %s", pid, g_strerror(errno));
    // The timer goes on after a failure, so the watch tries again a second later.
    return false;
  }
  pid_ = pid;
  pidfd_ = fd;
  g_debug("watching the network process %d", pid);
  wait_.Set(g_unix_fd_add(fd, G_IO_IN, OnEnded, this));
  return true;
}

gboolean NetworkProcessWatch::OnEnded(gint, GIOCondition, gpointer self) {
  auto* watch = static_cast<NetworkProcessWatch*>(self);
  g_warning("the network process %d ended: the pages end with it", watch->pid_);
  // The source ends by its return value, so its id is dropped rather than removed.
  watch->wait_.Forget();
  close(watch->pidfd_);
  watch->pidfd_ = -1;
  watch->pid_ = 0;
  // The looking state is complete before the owner's callback runs, so the callback finds no stale
  // descriptor or id.
  watch->StartLooking();
  if (watch->on_end_) watch->on_end_();
  return G_SOURCE_REMOVE;
}

}  // namespace browser
