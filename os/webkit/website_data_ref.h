// Owning references to the engine's website-data objects.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

namespace os::webkit {

struct WebsiteDataUnref {
  void operator()(WebKitWebsiteData* data) const {
    if (data != nullptr) webkit_website_data_unref(data);
  }
};

// One reference to a website-data record (a reference-counted boxed value).
using WebsiteDataPtr = std::shared_ptr<WebKitWebsiteData>;

// Adds a reference of its own to data (transfer none).
inline WebsiteDataPtr RetainWebsiteData(WebKitWebsiteData* data) {
  return WebsiteDataPtr(data != nullptr ? webkit_website_data_ref(data) : nullptr,
                        WebsiteDataUnref{});
}

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};

// A full reference to a GObject.
template <class T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

template <class T>
GObjectRef<T> RetainObject(T* object) {
  if (object != nullptr) g_object_ref(object);
  return GObjectRef<T>(object);
}

}  // namespace os::webkit
