// Conversion between UTF-8 and explicit code pages: replacement of what a code page cannot
// hold, of malformed input in either direction, and of large inputs.
#include "os/code_page.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace os {
namespace {

// Checks os::CodePage as a pair of converters, ToAnsi out of UTF-8 and FromAnsi back into it. Two
// tables pin the exact bytes of each direction, and the later tests feed the output of one
// direction into the other. ToAnsi marks a loss with '?' and FromAnsi with U+FFFD, so a character
// lost on the way out comes back as a plain '?'. The expected bytes need a system iconv that knows
// GBK and ISO-2022-JP.
const std::string kFffd = "\xEF\xBF\xBD";
const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
const std::string kEmoji = "\xF0\x9F\x98\x80";            // U+1F600

struct Case {
  const char* what;
  const char* charset;
  std::string input;
  std::string expected;
};

TEST(CodePageToAnsi, ReplacesWhatTheCodePageLacksAndMalformedUtf8WithQuestionMarks) {
  const std::vector<Case> cases = {
      {"ASCII passes", "GBK", "client://loadgame|x=1", "client://loadgame|x=1"},
      {"Chinese in GBK", "GBK", kChinese, "\xD6\xD0\xCE\xC4"},
      {"emoji in GBK", "GBK", "a" + kEmoji + "b", "a?b"},
      {"Chinese in ASCII", "ANSI_X3.4-1968", "x" + kChinese, "x??"},
      {"stray byte", "GBK",
       "a\xFF"
       "b",
       "a?b"},
      {"lone continuation byte", "UTF-8", "a\x80", "a?"},
      {"sequence cut at the end", "GBK", "a\xE4\xB8", "a??"},
      {"sequence cut in the middle", "GBK",
       "\xE4\xB8"
       "b",
       "??b"},
      {"overlong slash", "UTF-8", "\xC0\xAF", "??"},
      {"surrogate", "UTF-8", "\xED\xA0\x80", "???"},
      {"above U+10FFFF", "UTF-8", "\xF4\x90\x80\x80", "????"},
      {"valid UTF-8 to UTF-8", "UTF-8", kChinese + kEmoji, kChinese + kEmoji},
      {"embedded zero byte", "GBK", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"empty", "GBK", "", ""},
      {"unknown code page acts as ASCII", "NO-SUCH-CODE-PAGE", "a" + kChinese + "\xFF", "a???"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePage(c.charset).ToAnsi(c.input), c.expected) << c.what;
  }
}

TEST(CodePageFromAnsi, ReplacesInvalidAndCutSequencesWithTheReplacementCharacter) {
  // Each unreadable byte gives one U+FFFD, and the byte after it is read afresh: \xD6 before a
  // space gives U+FFFD and keeps the space. The four bytes from \xF5 on give four.
  const std::vector<Case> cases = {
      {"GBK Chinese", "GBK", "\xD6\xD0\xCE\xC4", kChinese},
      {"GBK double-byte character cut in half", "GBK", "a\xD6", "a" + kFffd},
      {"GBK lead byte before a byte no trail can be", "GBK", "\xD6 x", kFffd + " x"},
      {"byte outside ASCII", "ANSI_X3.4-1968",
       "a\x80"
       "b",
       "a" + kFffd + "b"},
      {"invalid UTF-8", "UTF-8",
       "a\xFF"
       "b",
       "a" + kFffd + "b"},
      // iconv's UTF-8 reader passes this form of a value above U+10FFFF through.
      {"UTF-8 lead byte beyond U+10FFFF", "UTF-8",
       "a\xF5\xA3\x91\x9C"
       "b",
       "a" + kFffd + kFffd + kFffd + kFffd + "b"},
      {"embedded zero byte", "GBK", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"unknown code page acts as ASCII", "NO-SUCH-CODE-PAGE", "a\xD6\xD0", "a" + kFffd + kFffd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePage(c.charset).FromAnsi(c.input), c.expected) << c.what;
  }
}

TEST(CodePageRoundTrip, TextTheCodePageHoldsComesBackUnchanged) {
  std::vector<std::pair<const char*, std::string>> cases = {
      {"GBK",
       "\xE6\xB8\xB8\xE6\x88\x8F"
       "client=pc&" +
           kChinese},  // 游戏
      {"UTF-8", "openmode=1 " + kChinese + kEmoji},
      {"ANSI_X3.4-1968", "lient://loadgame|http://a.example/?s=1"},
      // A stateful code page: the closing shift sequence has to be written.
      {"ISO-2022-JP",
       "\xE6\x97\xA5\xE6\x9C\xAC"
       "abc"},  // 日本
  };
  // Long texts cross the pieces the conversion works in, wherever characters and shift
  // sequences fall.
  std::string long_mixed;
  // Each round adds 10 + i % 7 bytes, 3897 over all 300, and the filler of 0 to 6 letters keeps
  // shifting where the multi-byte characters start.
  for (int i = 0; i < 300; ++i) long_mixed += "a\xE6\x97\xA5" + std::string(i % 7, 'b') + kChinese;
  cases.emplace_back("GBK", long_mixed);
  cases.emplace_back("ISO-2022-JP", long_mixed);
  for (const auto& [charset, text] : cases) {
    const CodePage page(charset);
    const std::string ansi = page.ToAnsi(text);
    // A replaced character would show as an extra '?'. Counts are compared because one text holds
    // a '?' of its own. A new ISO-2022-JP text must avoid kanji with a 0x3F byte, which would be
    // counted too.
    EXPECT_EQ(std::count(ansi.begin(), ansi.end(), '?'), std::count(text.begin(), text.end(), '?'))
        << charset;
    const std::string back = page.FromAnsi(ansi);
    // With both ends given, mismatch stops at the shorter text, so a cut result reports its own
    // length.
    const auto differ = std::mismatch(back.begin(), back.end(), text.begin(), text.end());
    EXPECT_TRUE(back == text) << charset << ": first difference at byte "
                              << (differ.first - back.begin());
  }
}

TEST(CodePageToAnsi, AStatefulCodePageEndsBackInItsInitialState) {
  // ISO-2022-JP text that ends in kanji must close with the switch back to ASCII.
  const std::string ansi = CodePage("ISO-2022-JP").ToAnsi("abc\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_TRUE(ansi.starts_with("abc\x1B$B")) << ansi;
  EXPECT_TRUE(ansi.ends_with("\x1B(B")) << ansi;
}

TEST(CodePageCharset, EmptyMeansTheLocalesCharset) {
  EXPECT_EQ(CodePage().Charset(), nl_langinfo(CODESET));
  EXPECT_EQ(CodePage("GBK").Charset(), "GBK");
}

TEST(CodePageLargeInput, FourMegabytesConvertPieceByPiece) {
  // Each piece mixes what converts, what GBK lacks and a malformed byte.
  const std::string piece = "ab" + kChinese + kEmoji + "\xFF";
  const CodePage gbk("GBK");
  const std::string piece_ansi = gbk.ToAnsi(piece);
  // The 13 input bytes become 8, with one '?' each for the emoji and \xFF. Going back gives 10
  // bytes that keep both '?', so expected_back differs from the input.
  ASSERT_EQ(piece_ansi, "ab\xD6\xD0\xCE\xC4??");
  const std::string piece_back = gbk.FromAnsi(piece_ansi);

  std::string input;
  std::string expected_ansi;
  std::string expected_back;
  // Ends with the first whole piece that reaches the limit: 322639 pieces of 13 bytes, 4194307 in
  // all.
  while (input.size() < 4u * 1024 * 1024) {
    input += piece;
    expected_ansi += piece_ansi;
    expected_back += piece_back;
  }
  const std::string ansi = gbk.ToAnsi(input);
  EXPECT_EQ(ansi.size(), expected_ansi.size());
  EXPECT_TRUE(ansi == expected_ansi);
  const std::string back = gbk.FromAnsi(ansi);
  EXPECT_TRUE(back == expected_back);
}

}  // namespace
}  // namespace os
