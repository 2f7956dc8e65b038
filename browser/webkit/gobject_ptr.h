// Owning references to GObjects (views, widgets, requests): the GTK backend's, so both layers
// release references the same way.
#pragma once

#include "framework/gtk/gobject_ptr.h"

namespace browser {

using fw::gtk::GObjectPtr;

// Takes over a reference the caller already owns (a "transfer full" return value).
template <class T>
GObjectPtr<T> TakeRef(T* object) {
  return fw::gtk::Adopt(object);
}

// Adds a reference of our own; a floating reference (a new widget) becomes ours.
template <class T>
GObjectPtr<T> SinkRef(T* object) {
  if (object) g_object_ref_sink(object);
  return fw::gtk::Adopt(object);
}

}  // namespace browser
