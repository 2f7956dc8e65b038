#include "glib/trace_address.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceAddress, KeepsSchemeHostAndPathOnly) {
  const struct {
    const char* address;
    const char* traced;
  } cases[] = {
      {"https://player:secret@login.example:8443/a/b?ticket=T0K3N#frag",
       "https://login.example:8443/a/b"},
      {"https://login.rairbath.example/vornhal/client?partnerid=17036&mac=0A1B2C3D4E5F",
       "https://login.rairbath.example/vornhal/client"},
      {"http://a.example#only-a-fragment", "http://a.example"},
      {"http://a.example?q=1", "http://a.example"},
      {"client://loadgame|http://g.example/play?sid=9&key=K",
       "client://loadgame|http://g.example/play"},
      {"mailto:service@partner.com?subject=account%20123", "mailto:service@partner.com"},
      {"data:text/html,<script>steal()</script>", "data:"},
      {"JavaScript:fetch('/x?token=1')", "JavaScript:"},
      {"blob:https://ad.example/0b1c?x", "blob:https://ad.example/0b1c"},
      {"about:blank", "about:blank"},
      {"/relative/path?token=1", "/relative/path"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glib::TraceAddress(c.address), c.traced) << c.address;
  }
}

}  // namespace
