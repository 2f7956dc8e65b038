// Kept apart from the framework headers: Xlib's macros (None, Bool) clash with their names.
#include "framework/gtk/window_outline.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <vector>

#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {
namespace {

// Sets both the bounding and the input shape of the X window, in device pixels: GDK's own
// shapes are in logical pixels and would cut a window at scale 2 in blocks of 2 x 2.
void ShapeX11Window(GdkWindow* window, const cairo_region_t* outline) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const ::Window xid = GDK_WINDOW_XID(window);
  GdkDisplay* gdk_display = gdk_window_get_display(window);
  gdk_x11_display_error_trap_push(gdk_display);
  if (!outline) {
    XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
    XShapeCombineMask(display, xid, ShapeInput, 0, 0, None, ShapeSet);
  } else {
    const int count = cairo_region_num_rectangles(outline);
    std::vector<XRectangle> rectangles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      cairo_rectangle_int_t rect{};
      cairo_region_get_rectangle(outline, i, &rect);
      rectangles[static_cast<std::size_t>(i)] = XRectangle{
          static_cast<short>(rect.x), static_cast<short>(rect.y),
          static_cast<unsigned short>(rect.width), static_cast<unsigned short>(rect.height)};
    }
    // A region's rectangles come in bands from top to bottom, each band from left to right.
    for (const int kind : {ShapeBounding, ShapeInput}) {
      XShapeCombineRectangles(display, xid, kind, 0, 0, rectangles.data(), count, ShapeSet,
                              YXBanded);
    }
  }
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
}

// Every logical pixel that holds some device pixel of the outline.
CairoRegionPtr LogicalCover(const cairo_region_t* outline, int scale) {
  CairoRegionPtr cover(cairo_region_create());
  const int count = cairo_region_num_rectangles(outline);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t rect{};
    cairo_region_get_rectangle(outline, i, &rect);
    const int left = rect.x / scale;
    const int top = rect.y / scale;
    const cairo_rectangle_int_t logical{left, top, (rect.x + rect.width + scale - 1) / scale - left,
                                        (rect.y + rect.height + scale - 1) / scale - top};
    cairo_region_union_rectangle(cover.get(), &logical);
  }
  return cover;
}

}  // namespace

bool DisplayHasShapes(GtkWidget* window) {
  return GDK_IS_X11_DISPLAY(gtk_widget_get_display(window));
}

bool UseAlphaVisual(GtkWidget* window) {
  GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window));
  if (!visual) return false;
  gtk_widget_set_visual(window, visual);
  // Painted by the program: GTK then marks no part of the window opaque to the compositor.
  gtk_widget_set_app_paintable(window, TRUE);
  return true;
}

void ShapeWindow(GtkWidget* window, const cairo_region_t* outline, int scale) {
  GdkWindow* native = gtk_widget_get_window(window);
  if (!native) return;
  if (GDK_IS_X11_WINDOW(native)) {
    ShapeX11Window(native, outline);
    return;
  }
  // GDK keeps every window of the toplevel, its children's too, inside its shape.
  const CairoRegionPtr cover = outline ? LogicalCover(outline, scale) : nullptr;
  gtk_widget_shape_combine_region(window, cover.get());
  gtk_widget_input_shape_combine_region(window, cover.get());
}

void ClearFrame(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

void ClipToOutline(cairo_t* cr, const cairo_region_t* outline, int scale) {
  // The clip is kept in device space: set it in device units, then return to logical ones.
  cairo_matrix_t logical{};
  cairo_get_matrix(cr, &logical);
  cairo_scale(cr, 1.0 / scale, 1.0 / scale);
  gdk_cairo_region(cr, outline);
  cairo_clip(cr);
  cairo_set_matrix(cr, &logical);
}

}  // namespace fw::gtk
