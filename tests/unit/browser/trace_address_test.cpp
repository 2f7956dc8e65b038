// How traces name an address.
#include "browser/trace_address.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

// User name, password, query and fragment are dropped, and "data:" and "javascript:" addresses
// shrink to their scheme because the rest is content. No slash is added to a bare host, and text
// without a scheme gives an empty string.
TEST(TraceAddress, SchemeHostAndPathOnly) {
  struct Case {
    const char* address;
    const char* traced;
  } cases[] = {
      {"https://user:pw@pay.example:8443/a/b?ticket=1#x", "https://pay.example:8443/a/b"},
      {"http://login.example?token=2", "http://login.example"},
      {"http://login.example/enter?id=7&mac=00-11-22-33-44-55#top", "http://login.example/enter"},
      {"data:text/html,<script>secret</script>", "data:"},
      {"javascript:alert(document.cookie)", "javascript:"},
      {"blob:https://ad.example/0b1c?x", "blob:https://ad.example/0b1c"},
      {"about:blank", "about:blank"},
      {"no address", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AddressForTrace(c.address), c.traced) << c.address;
}

}  // namespace
}  // namespace browser
