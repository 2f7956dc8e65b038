/*
 * Checks profile names and builds window titles from plain strings, keeping no state.
 */
#include "os/profile_name.h"

namespace os {

bool IsProfileName(const std::string& name) {
  if (name.empty() || name.size() > kMaxProfileNameLength) return false;
  for (const char c : name) {
    // Explicit ranges do not depend on the locale; '/' and '.' fail, so a name cannot lead out of
    // its parent folder.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-' && c != '_') return false;
  }
  return true;
}

std::string ProfileTitle(const std::string& title, const std::string& label) {
  return label.empty() ? title : title + " (" + label + ")";
}

}  // namespace os
