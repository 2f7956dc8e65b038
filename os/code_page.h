// The system's 8-bit code page: texts handed between windows are UTF-8 here (our stand-in for
// UTF-16); launch-address tests work on an 8-bit copy in this code page.
#pragma once

#include <memory>
#include <string>

namespace os {

class CodePage {
 public:
  // charset: an iconv name ("GBK", "UTF-8", "ANSI_X3.4-1968"); empty = the locale's charset.
  explicit CodePage(std::string charset = "");
  const std::string& Charset() const { return charset_; }

  // UTF-8 to the code page; a character it cannot represent becomes "?", and so does each
  // byte of invalid UTF-8. Never fails, never reads past the input.
  std::string ToAnsi(const std::string& utf8) const;
  // The code page to UTF-8; a byte sequence that is not valid in the code page (a cut
  // multibyte character, say) becomes U+FFFD.
  std::string FromAnsi(const std::string& ansi) const;

 private:
  std::string charset_;
};

}  // namespace os
