// The text of a freedesktop desktop entry that starts one program.
#pragma once

#include <string>
#include <string_view>

namespace os {

// A value of a string key, escaped so that a reader gets the text back exactly: backslashes,
// line breaks and tabs as escapes, leading and trailing spaces as "\s".
std::string EscapeDesktopEntryValue(std::string_view text);

// The program path as one argument of an Exec key, before the value escaping above: in double
// quotes, with '"', '`', '$' and '\' behind a backslash and '%' doubled, so that any path,
// whatever characters it holds, starts that very file.
std::string QuoteExecArgument(std::string_view path);

// The whole entry: an application called name that starts program, with comment and icon
// (either left out when empty), not in a terminal.
std::string DesktopEntryText(std::string_view name, std::string_view program,
                             std::string_view comment, std::string_view icon);

}  // namespace os
