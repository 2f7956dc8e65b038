// Whether the window has painted a view since the view was shown or took a new size, and a
// navigation held until it has. The window's first paint of a view at a size waits, up to half a
// second, for the page's drawing at that size; a page that has started a navigation holds its
// drawing back until the next document commits, and that commit waits for the window's answer
// to the engine's response decision. A navigation started between showing a window and its
// first paint therefore stalls both for the engine's half second (a game window shown at the
// hand-over: 1 start in 6 to 8 here). Held until the window has painted the view, it starts
// within a frame.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>

#include "glib/signal_connection.h"
#include "glib/source_id.h"

namespace browser {

class WindowPaintWait {
 public:
  // The longest a navigation is held: a window that does not paint (a minimised one) lets it
  // go after this long all the same.
  static constexpr guint kLongestWaitMs = 500;

  explicit WindowPaintWait(WebKitWebView* view) { Follow(view); }
  WindowPaintWait(const WindowPaintWait&) = delete;
  WindowPaintWait& operator=(const WindowPaintWait&) = delete;

  // Watches this view from now on (the browser shows another one); what was held is dropped.
  void Follow(WebKitWebView* view);
  // True while the view is on the screen and the window has not painted it since it was shown
  // or resized.
  bool Unpainted() const { return unpainted_; }
  // Runs start from the main loop once the window has painted the view (or at most
  // kLongestWaitMs from now); a later Hold replaces it, Drop forgets it.
  void Hold(std::function<void()> start);
  void Drop();

 private:
  static void OnMap(GtkWidget* view, gpointer self);
  static void OnSizeAllocate(GtkWidget* view, GdkRectangle* allocation, gpointer self);
  static gboolean OnDraw(GtkWidget* view, cairo_t* cairo, gpointer self);
  static gboolean OnLongestWait(gpointer self);
  static gboolean OnPaintedIdle(gpointer self);
  // The window painted the view, or the wait ran out: what was held starts from the main loop.
  void Painted();

  glib::SignalConnections signals_;
  bool unpainted_ = false;
  int width_ = 0;
  int height_ = 0;
  std::function<void()> held_;
  glib::SourceId longest_wait_;
  glib::SourceId release_;
};

}  // namespace browser
