// Owning handles for GObject references, widgets, signal connections, main-loop sources and
// cairo objects, so that every reference the backend takes is released on every path.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <utility>
#include <vector>

namespace fw::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

// A full reference to a GObject of type T.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already owns (transfer full).
template <class T>
GObjectPtr<T> Adopt(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of its own (transfer none).
template <class T>
GObjectPtr<T> Retain(T* object) {
  if (object) g_object_ref(object);
  return GObjectPtr<T>(object);
}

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

// Signal handlers a peer connected; all are disconnected when this goes, before the peer's
// widgets are released, so no callback can reach a peer that is being destroyed.
class SignalConnections {
 public:
  SignalConnections() = default;
  ~SignalConnections() { DisconnectAll(); }
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;

  template <class Instance>
  void Connect(Instance* instance, const char* signal, GCallback callback, gpointer data,
               GConnectFlags flags = GConnectFlags(0)) {
    gpointer object = instance;
    const gulong id = g_signal_connect_data(object, signal, callback, data, nullptr, flags);
    connections_.emplace_back(Retain(G_OBJECT(object)), id);
  }

  void DisconnectAll() {
    for (auto& [object, id] : connections_) {
      if (g_signal_handler_is_connected(object.get(), id)) {
        g_signal_handler_disconnect(object.get(), id);
      }
    }
    connections_.clear();
  }

  // Runs fn with every handler of instance blocked (to set a state without echoing it back).
  template <class Instance, class Fn>
  void Blocked(Instance* instance, Fn&& fn) {
    gpointer object = instance;
    for (auto& [connected, id] : connections_) {
      if (connected.get() == object) g_signal_handler_block(object, id);
    }
    std::forward<Fn>(fn)();
    for (auto& [connected, id] : connections_) {
      if (connected.get() == object) g_signal_handler_unblock(object, id);
    }
  }

 private:
  std::vector<std::pair<GObjectPtr<GObject>, gulong>> connections_;
};

// A main-loop source id, removed when this goes.
class SourceId {
 public:
  SourceId() = default;
  ~SourceId() { Remove(); }
  SourceId(const SourceId&) = delete;
  SourceId& operator=(const SourceId&) = delete;

  void Set(guint id) {
    Remove();
    id_ = id;
  }
  // The source ran to its end and removed itself.
  void Forget() { id_ = 0; }
  bool Active() const { return id_ != 0; }
  void Remove() {
    if (id_) g_source_remove(id_);
    id_ = 0;
  }

 private:
  guint id_ = 0;
};

struct CairoRegionDestroy {
  void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using CairoRegionPtr = std::unique_ptr<cairo_region_t, CairoRegionDestroy>;

struct CairoSurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDestroy>;

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

struct PangoAttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListUnref>;

}  // namespace fw::gtk
