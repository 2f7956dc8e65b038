/*
 * Keeps one flag, unpainted_, up to date from the view's map, size-allocate and draw signals, and
 * holds at most one callback. Two main loop sources can release it: an idle one set by the draw,
 * and a timeout set by the first Hold. Whichever runs first ends in Painted, which removes the
 * other, so a callback starts once.
 */
#include "browser/webkit/window_paint_wait.h"

#include <utility>

namespace browser {

void WindowPaintWait::Follow(WebKitWebView* view) {
  Drop();
  signals_.DisconnectAll();
  GtkWidget* widget = GTK_WIDGET(view);
  unpainted_ = false;
  // The present size is the baseline: a size-allocate that repeats it does not count as a new
  // size.
  width_ = gtk_widget_get_allocated_width(widget);
  height_ = gtk_widget_get_allocated_height(widget);
  signals_.Connect(widget, "map", G_CALLBACK(OnMap), this);
  signals_.Connect(widget, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  // After the view's own handler: the view has been painted once that has returned.
  signals_.Connect(widget, "draw", G_CALLBACK(OnDraw), this, G_CONNECT_AFTER);
}

void WindowPaintWait::Hold(std::function<void()> start) {
  held_ = std::move(start);
  // A second Hold swaps the callback but not the running timeout: held at 0 ms and again at 300
  // ms, the later callback still starts by 500 ms.
  if (!longest_wait_.Active()) {
    longest_wait_.Set(g_timeout_add(kLongestWaitMs, OnLongestWait, this));
  }
}

void WindowPaintWait::Drop() {
  held_ = nullptr;
  longest_wait_.Remove();
  release_.Remove();
}

void WindowPaintWait::OnMap(GtkWidget*, gpointer self) {
  static_cast<WindowPaintWait*>(self)->unpainted_ = true;
}

void WindowPaintWait::OnSizeAllocate(GtkWidget* view, GdkRectangle* allocation, gpointer self) {
  auto* wait = static_cast<WindowPaintWait*>(self);
  if (allocation->width == wait->width_ && allocation->height == wait->height_) return;
  wait->width_ = allocation->width;
  wait->height_ = allocation->height;
  // A hidden view only has its new size noted; its next map sets the flag.
  if (gtk_widget_get_mapped(view)) wait->unpainted_ = true;
}

gboolean WindowPaintWait::OnDraw(GtkWidget*, cairo_t*, gpointer self) {
  auto* wait = static_cast<WindowPaintWait*>(self);
  wait->unpainted_ = false;
  // The navigation starts outside the window's paint.
  if (wait->held_ && !wait->release_.Active()) wait->release_.Set(g_idle_add(OnPaintedIdle, wait));
  return FALSE;
}

gboolean WindowPaintWait::OnLongestWait(gpointer self) {
  auto* wait = static_cast<WindowPaintWait*>(self);
  wait->longest_wait_.Forget();
  wait->Painted();
  return G_SOURCE_REMOVE;
}

gboolean WindowPaintWait::OnPaintedIdle(gpointer self) {
  auto* wait = static_cast<WindowPaintWait*>(self);
  wait->release_.Forget();
  wait->Painted();
  return G_SOURCE_REMOVE;
}

void WindowPaintWait::Painted() {
  longest_wait_.Remove();
  release_.Remove();
  unpainted_ = false;
  // held_ is emptied before the call, so a start that calls Hold again keeps what it held.
  std::function<void()> start = std::exchange(held_, nullptr);
  if (start) start();
}

}  // namespace browser
