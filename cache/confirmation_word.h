// The typed word that confirms a cache purge.
#pragma once

#include <string>
#include <string_view>

// The text lower-cased by the locale's rules for the letters the confirmation uses: ASCII
// letters become lower case, every other byte (parts of non-ASCII characters) stays as it is.
std::string LowerCaseText(std::string_view text);

// True exactly when the text is three characters that lower-case to "yes".
bool IsConfirmationWord(std::string_view text);
