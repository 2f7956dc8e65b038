// Which form posts the browser carries whole to a game (see EmbeddedBrowser::SetPostHandOver):
// a post to an address that holds the marker, whose first `cut` bytes are ASCII and whose rest
// is an absolute web address, the game address. The page script that carries them decides the
// same inside the page, with the same test for the game address (kAbsoluteWebAddressPattern).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace browser {

// The game address a post to address is carried to; nullopt when it is not carried (an empty
// marker carries nothing).
std::optional<std::string> CarriedGameAddress(std::string_view address, std::string_view marker,
                                              std::size_t cut);

}  // namespace browser
