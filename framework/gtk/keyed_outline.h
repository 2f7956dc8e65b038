// The outline of a colour-keyed form: every pixel of its surface that does not stay the key
// colour once painted, plus every windowed child, which counts as opaque whatever it shows.
// It is worked out at the window's device resolution (its pictures painted as they show at
// the desktop's scale) and cut out of the window for drawing and for input alike (see
// window_outline.h).
#pragma once

#include <gtk/gtk.h>

#include "framework/control.h"
#include "framework/gtk/container_surface.h"
#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

class KeyedOutline {
 public:
  // window: the form's toplevel, not realized yet; surface: what the form paints.
  KeyedOutline(Control& form, GtkWidget* window, ContainerSurface& surface);
  ~KeyedOutline();
  KeyedOutline(const KeyedOutline&) = delete;
  KeyedOutline& operator=(const KeyedOutline&) = delete;

  void SetKey(bool enabled, Color key);
  // What is painted on the surface changed: the outline is worked out again.
  void PaintChanged();
  // Only the form's size or its windowed children changed: the painted part is kept.
  void LayoutChanged();
  // Works out an outline that is due now rather than before the next frame: a window about
  // to map takes its outline with it.
  void Flush();

 private:
  static gboolean OnIdle(gpointer self);
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);
  static void OnScaleChanged(GObject* window, GParamSpec* property, gpointer self);

  void Schedule();
  void Update();
  CairoRegionPtr PaintedOutline(int width, int height, int scale);

  Control& form_;
  GtkWidget* window_;
  ContainerSurface& surface_;
  bool keyed_ = false;
  Color key_ = 0;
  CairoRegionPtr shape_;  // the outline last set, in device pixels; null while unshaped
  int shape_scale_ = 1;
  // The painted part of the outline, for the size and scale it was worked out at; null once
  // what is painted has changed.
  CairoRegionPtr painted_;
  int painted_width_ = 0;
  int painted_height_ = 0;
  int painted_scale_ = 0;
  bool alpha_ = false;  // no shapes on this display: the outline is drawn in alpha
  SourceId update_;
  SignalConnections signals_;
};

}  // namespace fw::gtk
