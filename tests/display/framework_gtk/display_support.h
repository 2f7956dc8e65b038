// What the GTK backend's tests need around the real program: running the X tools (xdotool,
// xwininfo, ImageMagick import) as argument vectors, pumping GTK until something happened,
// reading screen pixels and writing test pictures.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/types.h"

namespace fw::gtk::test {

// Runs a program (found on PATH) with the arguments, waits for it and returns its standard
// output; a program that cannot be started or fails gives its error text and status.
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult Run(const std::vector<std::string>& argv);

// Runs xdotool with the arguments; true when it succeeded.
bool Xdotool(const std::vector<std::string>& args);

// Iterates the GTK main loop until done() or until a generous deadline; returns done().
bool PumpUntil(const std::function<bool()>& done);
// Runs whatever GTK has pending now, and a little longer so that queued X input arrives.
void PumpAWhile();

// Waits until the toplevel is on screen and has drawn at least two frames since.
bool Settle(GtkWidget* toplevel);

// The colour of one screen pixel, read from the root window with ImageMagick's import.
Color ScreenPixel(int x, int y);

// The X window id, and its absolute position read with xwininfo.
unsigned long Xid(GdkWindow* window);
Point XWindowOrigin(unsigned long xid);

// Writes a PNG of the size, every pixel set by paint(x, y) as 0xAARRGGBB; returns its path.
// Without alpha the file has no alpha channel and the top byte is ignored.
std::string WritePng(const std::string& name, int width, int height,
                     const std::function<std::uint32_t(int x, int y)>& paint, bool alpha = true);

}  // namespace fw::gtk::test
