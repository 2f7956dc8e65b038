// Which requests the demo site refuses before serving them.
#include "demo/request_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using demo::BodyFraming;
using demo::RequestFacts;

// The baseline passes every check, so a refusal in the table comes from the one change its row
// makes. Port and authority have to name the same port.
RequestFacts Acceptable() {
  RequestFacts facts;
  facts.from_loopback = true;
  facts.port = 4321;
  facts.method = "GET";
  facts.authority = "127.0.0.1:4321";
  facts.target_bytes = 20;
  return facts;
}

TEST(RefusalStatus, TellsWhyARequestIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(RequestFacts&);
    unsigned expected;
  };
  // An expected 0 means the request is accepted. Both size limits are inclusive: the longest
  // target and the largest body pass, and one byte more gives 414 or 413. The origin "null" is a
  // value that was sent, so it is refused with 403, while a missing origin passes. Host and origin
  // must match in full, including port and scheme.
  const Case cases[] = {
      {"plain GET", [](RequestFacts&) {}, 0},
      {"localhost in any case", [](RequestFacts& f) { f.authority = "LocalHost:4321"; }, 0},
      {"no authority (HTTP/1.0)", [](RequestFacts& f) { f.authority.reset(); }, 0},
      {"login post",
       [](RequestFacts& f) {
         // A login post as a browser sends it: the origin is the site's own address and the body
         // length is declared up front, since a chunked body gets 411.
         f.method = "POST";
         f.origin = "http://127.0.0.1:4321";
         f.body = BodyFraming::kLength;
         f.body_bytes = demo::kMaxBodyBytes;
       },
       0},
      {"longest target", [](RequestFacts& f) { f.target_bytes = demo::kMaxTargetBytes; }, 0},
      {"peer off loopback", [](RequestFacts& f) { f.from_loopback = false; }, 403},
      {"foreign host", [](RequestFacts& f) { f.authority = "evil.example:4321"; }, 403},
      {"other port", [](RequestFacts& f) { f.authority = "127.0.0.1:4322"; }, 403},
      {"host suffix trick", [](RequestFacts& f) { f.authority = "x127.0.0.1:4321"; }, 403},
      {"foreign origin", [](RequestFacts& f) { f.origin = "http://evil.example"; }, 403},
      {"opaque origin", [](RequestFacts& f) { f.origin = "null"; }, 403},
      {"https origin", [](RequestFacts& f) { f.origin = "https://127.0.0.1:4321"; }, 403},
      {"PUT", [](RequestFacts& f) { f.method = "PUT"; }, 405},
      {"HEAD", [](RequestFacts& f) { f.method = "HEAD"; }, 405},
      {"overlong target", [](RequestFacts& f) { f.target_bytes = demo::kMaxTargetBytes + 1; }, 414},
      {"chunked body", [](RequestFacts& f) { f.body = BodyFraming::kChunked; }, 411},
      {"body one byte too large",
       [](RequestFacts& f) {
         f.body = BodyFraming::kLength;
         f.body_bytes = demo::kMaxBodyBytes + 1;
       },
       413},
  };
  for (const Case& c : cases) {
    // Each row changes a fresh copy, so no change carries over into the next row.
    RequestFacts facts = Acceptable();
    c.change(facts);
    EXPECT_EQ(demo::RefusalStatus(facts), c.expected) << c.what;
  }
}

}  // namespace
