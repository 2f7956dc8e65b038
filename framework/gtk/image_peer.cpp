/*
 * Paints a picture through one routine, on GTK's draw signal or into a context given to
 * PaintContent, asking the cache for a surface at that context's scale.
 */
#include "framework/gtk/image_peer.h"

#include "framework/gtk/painting.h"

namespace fw::gtk {
namespace {

GtkWidget* NewWindowlessArea() {
  GtkWidget* area = gtk_drawing_area_new();
  // Without a window of its own the area draws on its parent's, so transparent pixels show what
  // lies beneath.
  gtk_widget_set_has_window(area, FALSE);
  return area;
}

}  // namespace

ImagePeer::ImagePeer(Control& control, PictureCache& pictures)
    : WindowlessPeer(control, NewWindowlessArea()), pictures_(pictures) {
  signals_.Connect(Widget(), "draw", G_CALLBACK(&ImagePeer::OnDraw), this);
}

ImagePeer::~ImagePeer() {
  signals_.DisconnectAll();
}

void ImagePeer::SetPicture(const Bitmap& picture, bool stretch) {
  picture_ = picture;
  stretch_ = stretch;
  Changed();
}

void ImagePeer::PaintContent(cairo_t* cr) {
  // Sized by the control here, while OnDraw uses the widget's allocation.
  PaintPicture(cr, pictures_.Surface(picture_, TargetScale(cr)), control_.Width(),
               control_.Height(), stretch_);
}

gboolean ImagePeer::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto* self = static_cast<ImagePeer*>(data);
  PaintPicture(cr, self->pictures_.Surface(self->picture_, TargetScale(cr)),
               gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget),
               self->stretch_);
  return FALSE;
}

}  // namespace fw::gtk
