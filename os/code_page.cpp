// Conversion between UTF-8 and the 8-bit code page through iconv. Every character the code page
// cannot hold, and every byte that is not part of valid UTF-8, becomes "?"; every byte sequence
// that is not valid in the code page becomes U+FFFD. A code page iconv does not know is treated
// as ASCII.
#include "os/code_page.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace os {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One iconv conversion descriptor, closed on destruction.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

// The length of the well-formed UTF-8 sequence at the start of text (1 to 4), or 0 when its
// first byte does not begin one: a stray continuation byte, an overlong form, a surrogate, a
// value above U+10FFFF or a sequence cut short.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// What to put in place of input that cannot be converted, and how much input it stands for.
struct Substitution {
  std::string_view replacement;
  std::size_t consumed;
};

// iconv is handed the input in pieces of about this size. After a character it cannot convert,
// glibc's iconv redoes work in proportion to what it was handed; small pieces keep text with
// many such characters as fast as clean text.
constexpr std::size_t kPieceSize = 64;

// Runs the whole input through the converter. When iconv stops at input it cannot convert,
// substitute decides what replaces it; conversion then goes on after it.
template <typename Substitute>
std::string Convert(iconv_t cd, std::string_view input, Substitute substitute) {
  std::string output;
  output.resize(input.size() + input.size() / 2 + 16);
  std::size_t written = 0;
  std::size_t done = 0;
  std::size_t piece = kPieceSize;

  const auto append = [&output, &written](std::string_view text) {
    if (output.size() - written < text.size()) output.resize(output.size() * 2 + text.size());
    output.replace(written, text.size(), text);
    written += text.size();
  };

  bool flushing = false;
  while (true) {
    const std::size_t piece_end = std::min(input.size(), done + piece);
    // iconv's interface takes non-const input; it only reads it.
    char* in = flushing ? nullptr : const_cast<char*>(input.data() + done);
    std::size_t in_left = flushing ? 0 : piece_end - done;
    char* out = output.data() + written;
    std::size_t out_left = output.size() - written;
    const std::size_t result = iconv(cd, flushing ? nullptr : &in, &in_left, &out, &out_left);
    const int error = errno;
    written = output.size() - out_left;
    const std::size_t before = done;
    if (!flushing) done = piece_end - in_left;
    piece = kPieceSize;

    if (result != static_cast<std::size_t>(-1)) {
      if (flushing) break;
      // Whatever closes a stateful encoding is written once the whole input is through.
      flushing = done == input.size();
    } else if (error == E2BIG) {
      output.resize(output.size() * 2 + 16);
    } else if (!flushing && error == EINVAL && piece_end < input.size()) {
      // A character runs on past the piece: the next piece starts with it. A piece that held
      // nothing but the start of a character is made larger.
      if (done == before) piece = 2 * (piece_end - before) + kPieceSize;
    } else if (!flushing && (error == EILSEQ || error == EINVAL)) {
      const Substitution s = substitute(input.substr(done), error == EINVAL);
      append(s.replacement);
      done += s.consumed;
      if (s.consumed == 0) break;
      flushing = done == input.size();
    } else {
      break;  // no other error is documented; stop rather than loop
    }
  }
  output.resize(written);
  return output;
}

// The text with each byte that is not part of a well-formed UTF-8 sequence replaced by
// replacement; the text itself, uncopied, when it is well-formed throughout.
std::string_view WellFormedUtf8(std::string_view utf8, std::string& storage,
                                std::string_view replacement) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) break;
    i += length;
  }
  if (i == utf8.size()) return utf8;
  storage.assign(utf8.substr(0, i));
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) {
      storage.append(replacement);
      ++i;
    } else {
      storage.append(utf8.substr(i, length));
      i += length;
    }
  }
  return storage;
}

// ASCII bytes pass; everything else is replaced as the callers describe.
std::string ToAscii(std::string_view utf8) {
  std::string output;
  output.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    output.push_back(length == 1 ? utf8[i] : '?');
    i += length == 0 ? 1 : length;
  }
  return output;
}

std::string FromAscii(std::string_view ansi) {
  std::string output;
  output.reserve(ansi.size());
  for (const char c : ansi) {
    if (static_cast<std::uint8_t>(c) < 0x80) {
      output.push_back(c);
    } else {
      output.append(kReplacementCharacter);
    }
  }
  return output;
}

}  // namespace

CodePage::CodePage(std::string charset)
    : charset_(charset.empty() ? std::string(nl_langinfo(CODESET)) : std::move(charset)) {}

std::string CodePage::ToAnsi(const std::string& utf8) const {
  const Converter converter(charset_, "UTF-8");
  if (!converter.Valid()) return ToAscii(utf8);
  // iconv's UTF-8 reader lets some malformed forms through (values above U+10FFFF); what it is
  // given has already had every malformed byte replaced.
  std::string storage;
  return Convert(converter.Get(), WellFormedUtf8(utf8, storage, "?"),
                 [](std::string_view rest, bool) {
                   // Only a character the code page lacks stops the conversion now; it is replaced
                   // whole.
                   const std::size_t length = rest.empty() ? 0 : Utf8SequenceLength(rest);
                   return Substitution{
                       "?", std::max<std::size_t>(length, std::min<std::size_t>(1, rest.size()))};
                 });
}

std::string CodePage::FromAnsi(const std::string& ansi) const {
  const Converter converter("UTF-8", charset_);
  if (!converter.Valid()) return FromAscii(ansi);
  std::string utf8 = Convert(converter.Get(), ansi, [](std::string_view rest, bool cut_short) {
    // A sequence cut short by the end of the input is one character's worth of input.
    return Substitution{kReplacementCharacter,
                        cut_short ? rest.size() : std::min<std::size_t>(1, rest.size())};
  });
  // iconv's UTF-8 reader lets some malformed forms through (lead bytes of values above
  // U+10FFFF, say), so a UTF-8 code page could hand them on: each such byte becomes U+FFFD.
  std::string storage;
  const std::string_view checked = WellFormedUtf8(utf8, storage, kReplacementCharacter);
  return checked.data() == utf8.data() ? utf8 : storage;
}

}  // namespace os
