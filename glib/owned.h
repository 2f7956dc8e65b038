// Owning pointers for the GLib values the program holds (GObject references, errors, variants,
// byte buffers, strings, hash tables, key files), so every reference is released exactly once
// whichever way a scope is left.
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>

namespace glib {

// Calls Release on a held pointer; the deleter of every owning pointer below.
template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* held) const {
    if (held != nullptr) Release(held);
  }
};

// Owns one T and hands it to Release when it goes (g_error_free, g_bytes_unref, ...).
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

// A full reference to a GObject of type T.
template <class T>
using GObjectPtr = Owned<T, g_object_unref>;

// Takes over a reference the caller already owns (a "transfer full" return value).
template <class T>
GObjectPtr<T> Adopt(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of its own (transfer none).
template <class T>
GObjectPtr<T> Retain(T* object) {
  if (object != nullptr) g_object_ref(object);
  return GObjectPtr<T>(object);
}

// Takes a new object whose reference may be floating (a new widget): the reference becomes ours.
template <class T>
GObjectPtr<T> AdoptFloating(T* object) {
  if (object != nullptr) g_object_ref_sink(object);
  return GObjectPtr<T>(object);
}

// A shared reference to a reference-counted boxed value of the given boxed type (a copy of a
// boxed value with a reference count is one more reference to it).
template <class T>
std::shared_ptr<T> RetainBoxed(GType type, T* value) {
  if (value == nullptr) return nullptr;
  return std::shared_ptr<T>(static_cast<T*>(g_boxed_copy(type, value)),
                            [type](T* held) { g_boxed_free(type, held); });
}

using GErrorPtr = Owned<GError, g_error_free>;
// Holds a full reference; a floating variant is sunk by AdoptVariant.
using GVariantPtr = Owned<GVariant, g_variant_unref>;
using GBytesPtr = Owned<GBytes, g_bytes_unref>;
using GHashTablePtr = Owned<GHashTable, g_hash_table_unref>;
using GKeyFilePtr = Owned<GKeyFile, g_key_file_free>;
// A string GLib allocated.
using GCharPtr = Owned<gchar, g_free>;
// A NULL-terminated string array GLib allocated.
using GStrvPtr = Owned<gchar*, g_strfreev>;

inline GVariantPtr AdoptVariant(GVariant* variant) {
  return GVariantPtr(variant != nullptr ? g_variant_ref_sink(variant) : nullptr);
}

}  // namespace glib
