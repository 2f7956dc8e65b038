#include "browser/rules/download_name.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace browser {

namespace {

constexpr std::string_view kReplacement = "_";
constexpr std::string_view kEntrySuffix = ".desktop";
constexpr std::string_view kEntryGuard = ".download";
// An extension longer than this is no extension worth keeping when the name is cut.
constexpr std::size_t kMaxKeptExtension = 16;

// The code point of the UTF-8 sequence at text[at] and its length; nullopt for a byte that does
// not start a valid, shortest-form sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, std::size_t>{code, length};
}

// Control characters, and the invisible ones that turn the direction of the text around.
bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The longest start of text of at most limit bytes that ends on a character boundary.
std::string_view CutAtBoundary(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string SafeDownloadName(std::string_view suggested) {
  std::string name;
  for (std::size_t at = 0; at < suggested.size();) {
    const auto decoded = DecodeAt(suggested, at);
    if (!decoded) {
      name += kReplacement;
      ++at;
      continue;
    }
    const auto [code, length] = *decoded;
    if (IsControl(code) || code == '/' || code == '\\') {
      name += kReplacement;
    } else {
      name.append(suggested.substr(at, length));
    }
    at += length;
  }
  const auto space = [](char c) { return c == ' ' || c == '.'; };
  // Leading dots and spaces (".bashrc", " .profile", ".."), then trailing spaces.
  name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), space));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return kFallbackDownloadName;

  if (EndsWithIgnoringCase(name, kEntrySuffix)) name += kEntryGuard;
  if (name.size() <= kMaxDownloadNameBytes) return name;
  const std::size_t dot = name.rfind('.');
  std::string_view extension;
  if (dot != std::string::npos && name.size() - dot <= kMaxKeptExtension) {
    extension = std::string_view(name).substr(dot);
  }
  std::string cut(CutAtBoundary(name, kMaxDownloadNameBytes - extension.size()));
  cut.append(extension);
  return cut;
}

}  // namespace browser
