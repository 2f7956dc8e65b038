// Validation of the values that reach the demo site in queries and form posts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace demo {

// Longest user name accepted, in bytes of UTF-8 (about 21 Chinese characters).
inline constexpr std::size_t kMaxUserNameBytes = 64;
// Server numbers offered by the demo partner lie in 1..kMaxServerNumber.
inline constexpr int kMaxServerNumber = 9999;

// A channel number: optional minus sign and decimal digits that fit a signed 32-bit value.
std::optional<int> ParseChannel(std::string_view text);

// A server number: decimal digits without sign or leading zero, 1..kMaxServerNumber.
std::optional<int> ParseServerNumber(std::string_view text);

enum class UserNameProblem { kNone, kEmpty, kTooLong, kBadCharacters };

// What, if anything, is wrong with a user name: empty, longer than kMaxUserNameBytes,
// not UTF-8, or holding control characters.
UserNameProblem CheckUserName(std::string_view name);

}  // namespace demo
