// Helpers of the browser's GUI tests: running the GTK loop until something happened, real
// pointer input through xdotool, and a private folder for website data.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <string>

namespace browser_test {

// Runs the loop until done() holds; false when it still does not after a generous guard time
// (a hang breaker, not a speed requirement).
bool RunUntil(const std::function<bool()>& done);

// Moves the real pointer to the middle of widget and clicks button (1 left, 3 right).
void ClickMiddleOf(GtkWidget* widget, int button);

// A new empty folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace browser_test
