/*
 * Defines a GtkFixed subclass that requests no size and gives each visible child its requested
 * position and size, even below the child's own minimum. GTK calls the overrides installed by the
 * class initializer; NewExactFixed just creates the object and chooses whether it has a window.
 */
#include "framework/gtk/exact_fixed.h"

#include <algorithm>

namespace fw::gtk {
namespace {

struct ExactFixed {
  GtkFixed parent;
};

struct ExactFixedClass {
  GtkFixedClass parent_class;
};

// The macro generates exact_fixed_get_type and needs the class_init and init functions below under
// exactly these names.
G_DEFINE_TYPE(ExactFixed, exact_fixed, GTK_TYPE_FIXED)

// Asking nothing keeps a child that overhangs from enlarging the container; a size request set
// on the container itself still applies on top of this.
void GetPreferredNothing(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = 0;
  *natural = 0;
}

struct AllocateContext {
  GtkWidget* fixed;
  int origin_x;
  int origin_y;
};

void AllocateChild(GtkWidget* child, gpointer data) {
  const auto* context = static_cast<const AllocateContext*>(data);
  if (!gtk_widget_get_visible(child)) return;
  int x = 0;
  int y = 0;
  gtk_container_child_get(GTK_CONTAINER(context->fixed), child, "x", &x, "y", &y, nullptr);
  GtkRequisition minimum{};
  gtk_widget_get_preferred_size(child, &minimum, nullptr);
  int width = 0;
  int height = 0;
  // A request of -1 means unset and falls back to the minimum; a request of 10 wins even over a
  // minimum of 34.
  gtk_widget_get_size_request(child, &width, &height);
  GtkAllocation allocation{context->origin_x + x, context->origin_y + y,
                           width >= 0 ? width : minimum.width,
                           height >= 0 ? height : minimum.height};
  gtk_widget_size_allocate(child, &allocation);
}

void ExactSizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  // Children are placed relative to the GdkWindow they sit in: with an own window the origin stays
  // 0,0, otherwise a child at 5,5 in a container at 20,30 lands at 25,35.
  AllocateContext context{widget, 0, 0};
  if (gtk_widget_get_has_window(widget)) {
    if (gtk_widget_get_realized(widget)) {
      gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y,
                             std::max(1, allocation->width), std::max(1, allocation->height));
    }
  } else {
    context.origin_x = allocation->x;
    context.origin_y = allocation->y;
  }
  gtk_container_forall(GTK_CONTAINER(widget), AllocateChild, &context);
}

void exact_fixed_class_init(ExactFixedClass* klass) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->get_preferred_width = GetPreferredNothing;
  widget_class->get_preferred_height = GetPreferredNothing;
  widget_class->size_allocate = ExactSizeAllocate;
}

void exact_fixed_init(ExactFixed*) {}

}  // namespace

GtkWidget* NewExactFixed(bool has_window) {
  GtkWidget* fixed = GTK_WIDGET(g_object_new(exact_fixed_get_type(), nullptr));
  gtk_widget_set_has_window(fixed, has_window);
  return fixed;
}

}  // namespace fw::gtk
