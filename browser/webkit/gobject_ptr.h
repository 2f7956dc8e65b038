// Owning references to GObjects (views, widgets, requests): the reference is dropped with the
// pointer.
#pragma once

#include <glib-object.h>

#include <memory>

namespace browser {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already owns (a "transfer full" return value).
template <class T>
GObjectPtr<T> TakeRef(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of our own; a floating reference (a new widget) becomes ours.
template <class T>
GObjectPtr<T> SinkRef(T* object) {
  if (object) g_object_ref_sink(object);
  return GObjectPtr<T>(object);
}

}  // namespace browser
