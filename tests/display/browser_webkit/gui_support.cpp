#include "tests/display/browser_webkit/gui_support.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace browser_test {

namespace {

constexpr gint64 kGuardMicroseconds = 60 * G_USEC_PER_SEC;

void RunCommand(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  gint status = 0;
  GError* error = nullptr;
  const bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                nullptr, nullptr, nullptr, &status, &error);
  std::string reason = error ? error->message : "";
  g_clear_error(&error);
  if (!ran || !g_spawn_check_wait_status(status, nullptr)) {
    throw std::runtime_error("command failed: " + args[0] + " " + reason);
  }
}

}  // namespace

bool RunUntil(const std::function<bool()>& done) {
  const gint64 give_up = g_get_monotonic_time() + kGuardMicroseconds;
  while (!done()) {
    if (g_get_monotonic_time() > give_up) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!g_main_context_pending(nullptr)) g_usleep(2000);
  }
  return true;
}

void ClickMiddleOf(GtkWidget* widget, int button) {
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window) throw std::runtime_error("widget not realised");
  int x = 0;
  int y = 0;
  gdk_window_get_origin(window, &x, &y);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  if (!gtk_widget_get_has_window(widget)) {
    x += allocation.x;
    y += allocation.y;
  }
  x += allocation.width / 2;
  y += allocation.height / 2;
  // XTEST input from one connection arrives in order: the click lands where the pointer went.
  // (No --sync: it waits in vain when the pointer already is at the spot.)
  RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
              std::to_string(button)});
}

TempFolder::TempFolder() {
  GError* error = nullptr;
  gchar* made = g_dir_make_tmp("vornhal-browser-XXXXXX", &error);
  if (!made) {
    std::string reason = error->message;
    g_clear_error(&error);
    throw std::runtime_error("no temporary folder: " + reason);
  }
  path_ = made;
  g_free(made);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace browser_test
