/*
 * Builds the entry line by line from raw texts. DesktopEntryText passes each text its caller gives
 * through the value escaping, and the program path through the Exec quoting before that. A reader
 * undoes the two layers in reverse: it unescapes the value, then parses the quotes.
 */
#include "os/linux/desktop_entry.h"

#include "os/app_identity.h"

namespace os {

std::string EscapeDesktopEntryValue(std::string_view text) {
  // For " a b " first is 1 and last is 3, so the outer spaces become "\s" and the middle one
  // stays. For text of spaces alone both are npos, and each space is escaped.
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case ' ':
        // Readers drop the spaces around a value; escaped, they stay.
        escaped += (first == std::string_view::npos || i < first || i > last) ? "\\s" : " ";
        break;
      default:
        escaped += c;
        break;
    }
  }
  return escaped;
}

std::string QuoteExecArgument(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    switch (c) {
      case '"':
      case '`':
      case '$':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '%':
        quoted += "%%";  // a single '%' would begin a field code
        break;
      default:
        quoted += c;
        break;
    }
  }
  quoted += '"';
  return quoted;
}

std::string DesktopEntryText(std::string_view name, std::string_view program,
                             std::string_view comment, std::string_view icon) {
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + EscapeDesktopEntryValue(name) + "\n";
  if (!comment.empty()) text += "Comment=" + EscapeDesktopEntryValue(comment) + "\n";
  // Quoting must come before escaping: a '$' in the path becomes "\$", then "\\$" in the file,
  // which a reader turns back into "\$" before it parses the argument.
  text += "Exec=" + EscapeDesktopEntryValue(QuoteExecArgument(program)) + "\n";
  if (!icon.empty()) text += "Icon=" + EscapeDesktopEntryValue(icon) + "\n";
  text += "Terminal=false\n";
  // The desktop groups the program's windows under this entry by their window class.
  text += std::string("StartupWMClass=") + kWindowClass + "\n";
  return text;
}

}  // namespace os
