// Where a child control's widget sits: inside its parent's GtkFixed at the control's bounds,
// shown while the control is visible.
#pragma once

#include <gtk/gtk.h>

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

class ContainerSurface;

class Placement {
 public:
  // Puts the widget (owned elsewhere) into the parent's GtkFixed, when the parent has one.
  Placement(Control& control, GtkWidget* widget);
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  void SetBounds(const Rect& bounds);
  void SetVisible(bool visible);
  GtkWidget* ParentFixed() const { return parent_.get(); }
  // The parent's surface; null when the parent is not a form or panel or is already gone.
  ContainerSurface* ParentSurface() const;

 private:
  GObjectPtr<GtkWidget> parent_;
  GtkWidget* widget_;
};

}  // namespace fw::gtk
