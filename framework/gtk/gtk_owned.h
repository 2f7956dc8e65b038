// Owning handles for the GTK backend: widgets, cairo and pango values, so that every reference
// the backend takes is released on every path. GObject references, signal connections and
// main-loop sources are the GLib toolkit's (glib/), named here for the backend's code.
#pragma once

#include <gtk/gtk.h>

#include <utility>

#include "glib/owned.h"
#include "glib/signal_connection.h"
#include "glib/source_id.h"

namespace fw::gtk {

using glib::Adopt;
using glib::GObjectPtr;
using glib::Retain;
using glib::SignalConnections;
using glib::SourceId;

// A widget the peer owns: sinks the floating reference on construction; on destruction the
// widget is destroyed (which takes it out of its container) and the reference dropped.
class OwnedWidget {
 public:
  OwnedWidget() = default;
  explicit OwnedWidget(GtkWidget* floating) : widget_(floating) {
    if (widget_) g_object_ref_sink(widget_);
  }
  ~OwnedWidget() { Reset(); }
  OwnedWidget(OwnedWidget&& other) noexcept : widget_(std::exchange(other.widget_, nullptr)) {}
  OwnedWidget& operator=(OwnedWidget&& other) noexcept {
    if (this != &other) {
      Reset();
      widget_ = std::exchange(other.widget_, nullptr);
    }
    return *this;
  }
  OwnedWidget(const OwnedWidget&) = delete;
  OwnedWidget& operator=(const OwnedWidget&) = delete;

  GtkWidget* get() const { return widget_; }
  explicit operator bool() const { return widget_ != nullptr; }

 private:
  void Reset() {
    if (!widget_) return;
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
    widget_ = nullptr;
  }
  GtkWidget* widget_ = nullptr;
};

using CairoRegionPtr = glib::Owned<cairo_region_t, cairo_region_destroy>;
using CairoSurfacePtr = glib::Owned<cairo_surface_t, cairo_surface_destroy>;
using CairoPtr = glib::Owned<cairo_t, cairo_destroy>;
using PangoAttrListPtr = glib::Owned<PangoAttrList, pango_attr_list_unref>;

}  // namespace fw::gtk
