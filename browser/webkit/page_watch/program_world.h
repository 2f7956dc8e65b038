// The program's own script world in its pages: the page can neither see nor change what runs
// there (a page's own title getter, say), and what the program runs there starts nothing of the
// page's.
#pragma once

namespace browser {

inline constexpr const char* kProgramWorld = "vornhal";

}  // namespace browser
