// Which document of a game page may take the screen or the pointer.
#include "browser/rules/screen_taking.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

// A document whose own site equals the game site may take the screen whatever the flag says. Any
// other needs the flag set and the game site as the one that allowed it: ads.test allowed by
// ads2.test is refused although its flag is true.
TEST(ScreenTaking, TheGameSiteAndTheFramesItAllowedAndNoOtherDocument) {
  const struct {
    const char* what;
    // In order: the document's own site, the site of the page that embeds it, and whether that
    // page allowed it.
    ScreenTaker taker;
    const char* game_site;
    bool may;
  } cases[] = {
      {"the game page itself", {"http://game.test", "", false}, "http://game.test", true},
      {"a frame of the game's own site, allowed or not",
       {"http://game.test", "http://ads.test", false},
       "http://game.test",
       true},
      {"a frame of another site the game page allowed",
       {"http://player.test", "http://game.test", true},
       "http://game.test",
       true},
      {"a frame of another site the game page did not allow",
       {"http://ads.test", "http://game.test", false},
       "http://game.test",
       false},
      {"a frame allowed by another site's frame",
       {"http://ads.test", "http://ads2.test", true},
       "http://game.test",
       false},
      {"an opaque (sandboxed) frame the game page did not allow",
       {"", "http://game.test", false},
       "http://game.test",
       false},
      {"the same host on another scheme",
       {"https://game.test", "", false},
       "http://game.test",
       false},
      {"a page of no site", {"", "", false}, "", false},
  };
  for (const auto& c : cases) {
    // In the last case both sites are empty and so equal; a bare comparison would wrongly let it
    // through.
    EXPECT_EQ(MayTakeScreen(c.taker, c.game_site), c.may) << c.what;
  }
}

}  // namespace
}  // namespace browser
