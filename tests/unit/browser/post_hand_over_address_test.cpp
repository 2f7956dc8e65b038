#include "browser/rules/post_hand_over_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kMarker = "lient://loadgame|";
constexpr std::size_t kCut = 18;

TEST(CarriedGameAddress, APostToAMarkedAddressWithAnAsciiHeadAndAWebGameIsCarried) {
  const struct {
    std::string address;
    std::string marker;
    std::optional<std::string> game;
  } cases[] = {
      {"client://loadgame|http://s3.game.com/play", kMarker, "http://s3.game.com/play"},
      // The cut falls where it falls: here inside the game address.
      {"xclient://loadgame|https://g.com/", kMarker, std::nullopt},
      {"zzzzzzzzzzzzzzzzzzhttp://g.com/?client://loadgame|", kMarker,
       "http://g.com/?client://loadgame|"},
      {"client://loadgame|file:///etc/passwd", kMarker, std::nullopt},
      {"client://loadgame|http:/g.com/", kMarker, std::nullopt},
      {"client://loadgame", kMarker, std::nullopt},
      {"https://partner.com/post", kMarker, std::nullopt},
      // Eighteen bytes, one character of them not ASCII, before a web game address.
      {"\xc3\xa9ient://loadgame|http://g.com/", "loadgame|", std::nullopt},
      {"client://loadgame|http://g.com/", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::CarriedGameAddress(c.address, c.marker, kCut), c.game) << c.address;
  }
}

}  // namespace
