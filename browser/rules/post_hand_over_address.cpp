#include "browser/rules/post_hand_over_address.h"

#include <algorithm>

#include "browser/rules/address_scheme.h"

namespace browser {

std::optional<std::string> CarriedGameAddress(std::string_view address, std::string_view marker,
                                              std::size_t cut) {
  if (marker.empty() || address.find(marker) == std::string_view::npos) return std::nullopt;
  if (address.size() < cut) return std::nullopt;
  // As many bytes as characters in any code page the game address is cut in.
  const std::string_view head = address.substr(0, cut);
  if (!std::all_of(head.begin(), head.end(),
                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    return std::nullopt;
  }
  const std::string_view game = address.substr(cut);
  if (!IsAbsoluteWebAddress(game)) return std::nullopt;
  return std::string(game);
}

}  // namespace browser
