/*
 * Turns header text into pairs and navigation requests into WebKit requests, and compares the
 * results with exact values. The first test feeds a table of texts to the parser. The other two
 * build a request and turn its headers back into text, so they check both directions together. No
 * view, server or main loop takes part.
 */
#include "browser/webkit/request_conversion.h"

#include <gtest/gtest.h>

namespace browser_test {
namespace {

using browser::HeaderList;
using browser::NavigationRequest;

TEST(RequestConversionTest, ParsesHeaderLines) {
  struct Case {
    const char* name;
    std::string lines;
    HeaderList expected;
  };
  // The lists are compared whole, so order and repeats count: "A: 1\nB:2" must give A=1 then B=2,
  // with or without a blank after the colon.
  const Case cases[] = {
      {"empty", "", {}},
      {"crlf lines", "A: 1\r\nB: two words\r\n", {{"A", "1"}, {"B", "two words"}}},
      {"bare newlines and no final break", "A: 1\nB:2", {{"A", "1"}, {"B", "2"}}},
      {"blanks around name and value", "  Name :  v  \r\n", {{"Name", "v"}}},
      {"colon inside the value", "Referer: http://x:1/a\r\n", {{"Referer", "http://x:1/a"}}},
      {"lines without name or colon skipped", "junk\r\n: v\r\n\r\nOk: y\r\n", {{"Ok", "y"}}},
      {"repeated names kept", "A: 1\r\nA: 2\r\n", {{"A", "1"}, {"A", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(browser::ParseHeaderLines(c.lines), c.expected);
  }
}

TEST(RequestConversionTest, LoadRequestCarriesAddressAndHeaders) {
  NavigationRequest request;
  request.url = "http://127.0.0.1:9/game?x=1";
  request.method = "POST";
  request.post_data = {'a'};
  request.headers = "X-One: 1\r\nX-Two: 2\r\n";

  auto uri_request = browser::ToUriRequest(request);

  EXPECT_STREQ(webkit_uri_request_get_uri(uri_request.get()), request.url.c_str());
  // Equality with the input also pins the order and the "\r\n" after the last line.
  EXPECT_EQ(browser::HeaderLines(webkit_uri_request_get_http_headers(uri_request.get())),
            request.headers);
}

TEST(RequestConversionTest, BlankPageRequestHasNoHeaders) {
  NavigationRequest request;
  request.url = "about:blank";
  // A header is given so that the empty result below shows it was dropped for the blank page.
  request.headers = "X-One: 1\r\n";
  auto uri_request = browser::ToUriRequest(request);
  EXPECT_STREQ(webkit_uri_request_get_uri(uri_request.get()), "about:blank");
  EXPECT_EQ(browser::HeaderLines(webkit_uri_request_get_http_headers(uri_request.get())), "");
}

}  // namespace
}  // namespace browser_test
