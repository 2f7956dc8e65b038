// What every harness checks with: a broken invariant ends the run (libFuzzer keeps the input),
// and the UTF-8 check of the texts the program hands on.
#pragma once

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_checks {

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Zero bytes count as characters here, as in the texts the conversion hands on; GLib's check
// refuses them, so each stretch between them is checked on its own.
inline bool ValidUtf8(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    if (!g_utf8_validate_len(text.data() + start, end - start, nullptr)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace fuzz_checks
