#include "framework/gtk/keyed_outline.h"

#include <algorithm>
#include <utility>

#include "framework/gtk/colour_key.h"
#include "framework/gtk/painting.h"
#include "framework/gtk/window_outline.h"

namespace fw::gtk {
namespace {

CairoRegionPtr Scaled(const cairo_rectangle_int_t& rect, int scale) {
  const cairo_rectangle_int_t device{rect.x * scale, rect.y * scale, rect.width * scale,
                                     rect.height * scale};
  return CairoRegionPtr(cairo_region_create_rectangle(&device));
}

}  // namespace

KeyedOutline::KeyedOutline(Control& form, GtkWidget* window, ContainerSurface& surface)
    : form_(form), window_(window), surface_(surface) {
  if (!DisplayHasShapes(window) && UseAlphaVisual(window)) {
    alpha_ = true;
    signals_.Connect(window, "draw", G_CALLBACK(&KeyedOutline::OnDraw), this);
    surface_.on_paint = [this](cairo_t* cr) {
      if (shape_) ClipToOutline(cr, shape_.get(), shape_scale_);
    };
  }
  // An X window is cut once it exists; a new one (realized again) starts uncut.
  signals_.Connect(window, "realize", G_CALLBACK(&KeyedOutline::OnRealize), this, G_CONNECT_AFTER);
  signals_.Connect(window, "notify::scale-factor", G_CALLBACK(&KeyedOutline::OnScaleChanged), this);
}

KeyedOutline::~KeyedOutline() {
  signals_.DisconnectAll();
  surface_.on_paint = nullptr;
  update_.Remove();
}

void KeyedOutline::SetKey(bool enabled, Color key) {
  keyed_ = enabled;
  key_ = key;
  painted_.reset();
  Schedule();
}

void KeyedOutline::PaintChanged() {
  painted_.reset();
  Schedule();
}

void KeyedOutline::LayoutChanged() {
  Schedule();
}

void KeyedOutline::Flush() {
  if (!update_.Active()) return;
  update_.Remove();
  Update();
}

void KeyedOutline::Schedule() {
  if (!keyed_ && !shape_) return;
  if (update_.Active()) return;
  // After layout, before the next frame is drawn.
  update_.Set(g_idle_add_full(G_PRIORITY_HIGH_IDLE + 15, &KeyedOutline::OnIdle, this, nullptr));
}

gboolean KeyedOutline::OnIdle(gpointer data) {
  auto* self = static_cast<KeyedOutline*>(data);
  self->update_.Forget();
  self->Update();
  return G_SOURCE_REMOVE;
}

void KeyedOutline::OnRealize(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<KeyedOutline*>(data);
  if (self->shape_) ShapeWindow(widget, self->shape_.get(), self->shape_scale_);
}

void KeyedOutline::OnScaleChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<KeyedOutline*>(data);
  self->painted_.reset();
  self->Schedule();
}

// Runs before the window draws itself: the frame starts transparent, and the window's own
// drawing stays inside the outline (its surface clips what it paints itself).
gboolean KeyedOutline::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* self = static_cast<KeyedOutline*>(data);
  if (!self->shape_) return FALSE;
  ClearFrame(cr);
  ClipToOutline(cr, self->shape_.get(), self->shape_scale_);
  return FALSE;
}

// Paints the surface as it shows (its colour, then the windowless children in creation order)
// away from the screen at the device scale, and keeps the pixels not in the key colour.
CairoRegionPtr KeyedOutline::PaintedOutline(int width, int height, int scale) {
  CairoSurfacePtr image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale));
  cairo_surface_set_device_scale(image.get(), scale, scale);
  {
    CairoPtr cr(cairo_create(image.get()));
    FillColor(cr.get(), surface_.GetColor(), width, height);
    for (WindowlessChild* child : surface_.WindowlessChildren()) {
      Control& owner = child->Owner();
      if (!owner.Visible()) continue;
      cairo_save(cr.get());
      cairo_translate(cr.get(), owner.Left(), owner.Top());
      child->PaintContent(cr.get());
      cairo_restore(cr.get());
    }
  }
  return RegionOutsideKey(image.get(), key_);
}

// The painted part is worked out again only when what is painted changes (or the form's size
// or scale): moving or hiding a windowed child, such as the browser, only redoes the cheap
// part.
void KeyedOutline::Update() {
  if (!keyed_) {
    if (shape_) {
      ShapeWindow(window_, nullptr, 1);
      shape_.reset();
      if (alpha_) gtk_widget_queue_draw(window_);
    }
    return;
  }
  const int width = std::max(1, form_.Width());
  const int height = std::max(1, form_.Height());
  const int scale = std::max(1, gtk_widget_get_scale_factor(window_));
  if (!painted_ || painted_width_ != width || painted_height_ != height ||
      painted_scale_ != scale) {
    painted_ = PaintedOutline(width, height, scale);
    painted_width_ = width;
    painted_height_ = height;
    painted_scale_ = scale;
  }
  CairoRegionPtr outline(cairo_region_copy(painted_.get()));
  GtkWidget* fixed = surface_.Fixed();
  GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
  for (GList* item = children; item; item = item->next) {
    auto* child = static_cast<GtkWidget*>(item->data);
    if (!gtk_widget_get_visible(child) || surface_.IsWindowless(child)) continue;
    cairo_rectangle_int_t rect{};
    gtk_container_child_get(GTK_CONTAINER(fixed), child, "x", &rect.x, "y", &rect.y, nullptr);
    gtk_widget_get_size_request(child, &rect.width, &rect.height);
    if (rect.width < 0) rect.width = gtk_widget_get_allocated_width(child);
    if (rect.height < 0) rect.height = gtk_widget_get_allocated_height(child);
    cairo_region_union(outline.get(), Scaled(rect, scale).get());
  }
  g_list_free(children);
  cairo_region_intersect(outline.get(), Scaled({0, 0, width, height}, scale).get());
  if (shape_ && shape_scale_ == scale && cairo_region_equal(shape_.get(), outline.get())) return;
  ShapeWindow(window_, outline.get(), scale);
  shape_ = std::move(outline);
  shape_scale_ = scale;
  if (alpha_) gtk_widget_queue_draw(window_);
}

}  // namespace fw::gtk
