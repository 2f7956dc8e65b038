// Escaping of reflected text in HTML and percent-encoding of query values.
#include "demo/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shared by both tests: the input and the exact bytes expected for it.
struct Case {
  std::string input;
  std::string expected;
};

TEST(HtmlEscape, ReplacesEveryCharacterWithMeaningInHtml) {
  // Existing entities are not recognised, so "&amp;" is escaped once more. The "\x01" literal is
  // split because the hex escape would otherwise swallow the "b" as another digit. An invalid
  // UTF-8 byte becomes U+FFFD, the bytes ef bf bd.
  const Case cases[] = {
      {"", ""},
      {"勇者 abc 123", "勇者 abc 123"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a&b", "a&amp;b"},
      {"&amp;", "&amp;amp;"},
      {R"(" onmouseover="x)", "&quot; onmouseover=&quot;x"},
      {"it's", "it&apos;s"},
      {"a\x01"
       "b",
       "a&#x1;b"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(demo::HtmlEscape(c.input), c.expected) << c.input;
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  // Encoding works byte by byte with upper-case hex, so each of the two Chinese characters yields
  // three escapes.
  const Case cases[] = {
      {"", ""},
      {"Hero_01-a.b~", "Hero_01-a.b~"},
      {"a b", "a%20b"},
      {"x&server=9#top", "x%26server%3D9%23top"},
      {"client://loadgame|", "client%3A%2F%2Floadgame%7C"},
      {"勇者", "%E5%8B%87%E8%80%85"},
      {std::string("\x01\x7f", 2), "%01%7F"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(demo::PercentEncode(c.input), c.expected) << c.input;
}

}  // namespace
