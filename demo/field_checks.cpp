/*
 * Parses and checks request values: the parsers give a number or nullopt, and CheckUserName gives
 * the first problem it finds, testing emptiness, length, encoding and control characters in that
 * order.
 */
#include "demo/field_checks.h"

#include <glib.h>

#include <charconv>
#include <cstdint>
#include <limits>

namespace demo {
namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<int> ParseChannel(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (!AllDigits(digits)) return std::nullopt;
  std::int64_t value = 0;
  // Parsing into 64 bits lets 2147483648 through to the range test below, while a number too long
  // for 64 bits fails here with an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<int> ParseServerNumber(std::string_view text) {
  // AllDigits rejects empty text first, so front() is valid, and four digits cannot overflow the
  // int below, so its parse result goes unchecked.
  if (!AllDigits(text) || text.front() == '0' || text.size() > 4) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 1 || value > kMaxServerNumber) return std::nullopt;
  return value;
}

UserNameProblem CheckUserName(std::string_view name) {
  if (name.empty()) return UserNameProblem::kEmpty;
  if (name.size() > kMaxUserNameBytes) return UserNameProblem::kTooLong;
  // Must precede the loop, since g_utf8_next_char relies on well-formed text.
  if (!g_utf8_validate_len(name.data(), name.size(), nullptr)) {
    return UserNameProblem::kBadCharacters;
  }
  for (const char* p = name.data(); p < name.data() + name.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (g_unichar_iscntrl(c)) return UserNameProblem::kBadCharacters;
  }
  return UserNameProblem::kNone;
}

}  // namespace demo
