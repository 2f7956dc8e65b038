// What the engine's navigation action tells of itself.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "glib/or_empty.h"

namespace browser {

// The address the navigation goes to, as the engine gives it.
inline std::string ActionAddress(WebKitNavigationAction* action) {
  return glib::OrEmpty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
}

}  // namespace browser
