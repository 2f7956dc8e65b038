// The text of a C string the engine or GLib may give as NULL.
#pragma once

#include <string>

namespace glib {

inline std::string OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace glib
