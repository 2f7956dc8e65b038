// Profile names given on the command line (--profile NAME) and the label a profile puts in the
// windows' titles, so a player running several launchers can tell the accounts apart.
#pragma once

#include <cstddef>
#include <string>

namespace os {

// The longest profile name: it becomes part of folder and socket names.
constexpr std::size_t kMaxProfileNameLength = 40;

// Letters and digits of ASCII, '-' and '_', one to kMaxProfileNameLength of them.
bool IsProfileName(const std::string& name);

// title with the profile's label after it ("Vornhal (2)"); title alone for an empty label.
std::string ProfileTitle(const std::string& title, const std::string& label);

}  // namespace os
