// Picture: a windowless drawing area showing a picture with its alpha, at the top-left or
// stretched over the control.
#pragma once

#include "framework/gtk/picture_cache.h"
#include "framework/gtk/windowless_peer.h"

namespace fw::gtk {

class ImagePeer : public WindowlessPeer {
 public:
  ImagePeer(Control& control, PictureCache& pictures);
  ~ImagePeer() override;

  void SetPicture(const Bitmap& picture, bool stretch) override;
  void PaintContent(cairo_t* cr) override;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);

  PictureCache& pictures_;
  Bitmap picture_;  // decoded by the cache when painted
  bool stretch_ = false;
  SignalConnections signals_;
};

}  // namespace fw::gtk
