// The file name the save dialog proposes for a download the player started: the name the page
// or its server suggested, made into a plain name inside the folder the player picks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace browser {

// Longest name proposed, in bytes (file systems allow 255; the dialog's box shows far less).
inline constexpr std::size_t kMaxDownloadNameBytes = 150;
// What is proposed when nothing of the suggestion is left.
inline constexpr const char* kFallbackDownloadName = "download";

// suggested as a name of one file: UTF-8 (a byte that is not becomes "_"); path separators and
// control characters (the text-direction ones included, which can hide the real extension)
// become "_"; no leading dots (no hidden file, nothing named like a shell's start-up file);
// no surrounding spaces; a desktop entry (".desktop") gets ".download" added so it is not taken
// for a launcher; cut to kMaxDownloadNameBytes keeping a short extension.
std::string SafeDownloadName(std::string_view suggested);

}  // namespace browser
