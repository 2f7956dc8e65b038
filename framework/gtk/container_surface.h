// The surface of a container control (form or panel): an exact-size GtkFixed with a GdkWindow
// of its own, filled with the control's colour, clipping its children. Windowless children
// (labels, pictures) paint on it in creation order and get their mouse input through it: a
// press, release or double press on the surface goes to the topmost visible windowless child
// under the pointer, else to the container itself.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/window_cursor.h"

namespace fw::gtk {

// A child without a window of its own, painted on its container's surface.
class WindowlessChild {
 public:
  virtual Control& Owner() = 0;
  virtual GtkWidget* Widget() = 0;
  // Paints what the child shows with its top-left corner at the cairo origin, away from the
  // screen (the colour key's outline is worked out from it).
  virtual void PaintContent(cairo_t* cr) = 0;

 protected:
  ~WindowlessChild() = default;
};

class ContainerSurface {
 public:
  explicit ContainerSurface(Control& owner);
  ~ContainerSurface();
  ContainerSurface(const ContainerSurface&) = delete;
  ContainerSurface& operator=(const ContainerSurface&) = delete;

  // The surface a GtkFixed belongs to; null once the surface is gone.
  static ContainerSurface* Of(GtkWidget* fixed);
  // The native widget of the child's parent: the GtkFixed children are put into.
  static GtkWidget* ParentFixedOf(Control& child);

  GtkWidget* Fixed() const { return fixed_.get(); }
  Control& Owner() const { return owner_; }

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  void SetCursor(Cursor cursor);

  void AddWindowless(WindowlessChild& child);
  void RemoveWindowless(WindowlessChild& child);
  const std::vector<WindowlessChild*>& WindowlessChildren() const { return windowless_; }
  bool IsWindowless(GtkWidget* widget) const;
  // Something painted on the surface changed: its colour or a windowless child.
  void ContentChanged();

  // Hooks a form sets: called when what is painted on the surface changes, and when only the
  // layout of the windowed children does; offered every press on the surface first (true =
  // taken); asked for the cursor over a point of the surface; given what the surface paints on
  // before it paints (to clip it).
  std::function<void()> on_content_changed;
  std::function<void()> on_layout_changed;
  std::function<bool(const GdkEventButton&)> on_own_press;
  std::function<std::optional<Cursor>(double x_root, double y_root)> on_hover_cursor;
  std::function<void(cairo_t*)> on_paint;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static void OnAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static void OnSetFocusChild(GtkContainer* container, GtkWidget* child, gpointer self);

  void Press(const GdkEventButton& event, MouseButton button);
  void Release(const GdkEventButton& event, MouseButton button);
  Control* TargetAt(double x, double y);
  bool StillThere(Control* target) const;

  Control& owner_;
  OwnedWidget fixed_;
  WindowCursor cursor_;
  Color color_ = RGB(240, 240, 240);
  Cursor own_cursor_ = Cursor::Default;
  std::vector<WindowlessChild*> windowless_;
  // Per button: the control that took the press, and whether its release may click (a double
  // press does not arm a click, so a double click clicks once).
  struct Pressed {
    Control* target = nullptr;
    bool click_armed = false;
  };
  std::array<Pressed, 3> pressed_{};
  bool has_focus_child_ = false;
  SignalConnections signals_;
};

}  // namespace fw::gtk
