#include "cache/confirmation_word.h"

#include <cctype>

std::string LowerCaseText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes above 0x7F belong to multibyte characters: none of them lower-cases to a letter
    // of "yes", and handing them to tolower one by one could break the character.
    if (byte < 0x80) c = static_cast<char>(std::tolower(byte));
  }
  return lower;
}

bool IsConfirmationWord(std::string_view text) {
  // A text that is "yes" after lower-casing holds three one-byte characters, so the byte
  // length is the character count here.
  return text.size() == 3 && LowerCaseText(text) == "yes";
}
