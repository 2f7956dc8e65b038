/*
 * Drives and observes the GTK tests from outside the process as well as inside it. Input, screen
 * colours and window positions go through command-line X tools started by one blocking runner,
 * whose text output is then parsed. The GTK main loop does not turn while such a tool runs, so a
 * caller pumps events afterwards to see what the input did, and settles a window before sampling
 * its pixels.
 */
#include "display_support.h"

#include <gdk/gdkx.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>

extern char** environ;

namespace fw::gtk::test {
namespace {

constexpr auto kDeadline = std::chrono::seconds(15);

}  // namespace

// Expects at least the program name in argv. Only standard output is captured, and a child ended
// by a signal leaves the status at its initial value.
CommandResult Run(const std::vector<std::string>& argv) {
  CommandResult result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the read loop: while it is open, read never reports end
  // of file.
  close(pipe_fds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got = 0;
    // Reading to the end before waitpid keeps a child with much output from blocking on a full
    // pipe.
    while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  } else {
    result.output = "cannot start " + argv[0];
  }
  close(pipe_fds[0]);
  return result;
}

bool Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv).status == 0;
}

// A condition that already holds returns true without handling any event.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    if (done()) return true;
    g_usleep(5000);
  }
  return true;
}

void PumpAWhile() {
  // The round trip makes the server process earlier requests first, so the events they cause can
  // be read below.
  gdk_display_sync(gdk_display_get_default());
  for (int round = 0; round < 20; ++round) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(5000);
  }
}

bool Settle(GtkWidget* toplevel) {
  if (!PumpUntil([&] {
        GdkWindow* window = gtk_widget_get_window(toplevel);
        return window && gdk_window_is_viewable(window);
      })) {
    return false;
  }
  // The frame clock exists only once the window is realized, hence the wait above.
  GdkFrameClock* clock = gdk_window_get_frame_clock(gtk_widget_get_window(toplevel));
  const gint64 start = gdk_frame_clock_get_frame_counter(clock);
  const bool drawn = PumpUntil([&] {
    // Asked for on each poll, since an idle window would draw no further frames. From counter 7,
    // the wait ends at 9.
    gtk_widget_queue_draw(toplevel);
    return gdk_frame_clock_get_frame_counter(clock) >= start + 2;
  });
  PumpAWhile();
  return drawn;
}

Color ScreenPixel(int x, int y) {
  const CommandResult result =
      Run({"import", "-window", "root", "-crop",
           "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
  static const std::regex kHex("#([0-9A-Fa-f]{6})");
  std::smatch match;
  // The failure value lies above 0xFFFFFF, so no six-digit match can equal it.
  if (result.status != 0 || !std::regex_search(result.output, match, kHex)) return 0xFF000000u;
  return static_cast<Color>(std::stoul(match[1].str(), nullptr, 16));
}

unsigned long Xid(GdkWindow* window) {
  return gdk_x11_window_get_xid(window);
}

Point XWindowOrigin(unsigned long xid) {
  const CommandResult result = Run({"xwininfo", "-id", std::to_string(xid)});
  static const std::regex kX("Absolute upper-left X:\\s+(-?\\d+)");
  static const std::regex kY("Absolute upper-left Y:\\s+(-?\\d+)");
  std::smatch x;
  std::smatch y;
  if (!std::regex_search(result.output, x, kX) || !std::regex_search(result.output, y, kY)) {
    // A place far off any screen marks failure, as real origins may be negative.
    return Point{-100000, -100000};
  }
  return Point{std::stoi(x[1].str()), std::stoi(y[1].str())};
}

std::string WritePng(const std::string& name, int width, int height,
                     const std::function<std::uint32_t(int x, int y)>& paint, bool alpha) {
  const char* base = std::getenv("TMPDIR");
  const std::string dir = std::string(base && *base ? base : "/tmp");
  const std::string path = dir + "/vornhal-gtk-test-" + std::to_string(getpid()) + "-" + name;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
  const int channels = alpha ? 4 : 3;
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = paint(x, y);
      // Rows can be padded, so the stride, not width times channels, leads to the next one.
      guchar* pixel = pixels + y * stride + x * channels;
      // 0xFFFADC00 is stored as bytes 250, 220, 0 and, with alpha, 255.
      pixel[0] = static_cast<guchar>(argb >> 16);
      pixel[1] = static_cast<guchar>(argb >> 8);
      pixel[2] = static_cast<guchar>(argb);
      if (alpha) pixel[3] = static_cast<guchar>(argb >> 24);
    }
  }
  gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
  return path;
}

}  // namespace fw::gtk::test
