// The launch addresses of the server list, per kind of channel.
#include "demo/game_servers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view kBase = "http://127.0.0.1:4321";

// The three servers have different numbers, so the server= value in an expected address shows
// which one was used. The last field asks for full screen independently of the road.
const demo::GameServer kLoadGame{7, "x", "", demo::LaunchRoad::kLoadGame, false};
const demo::GameServer kOpenMode{8, "x", "", demo::LaunchRoad::kOpenMode, false};
const demo::GameServer kFullScreen{9, "x", "", demo::LaunchRoad::kLoadGame, true};

TEST(LaunchAddress, FollowsTheRoadOfTheChannel) {
  struct Case {
    int channel;
    const demo::GameServer* server;
    std::string expected;
  };
  const std::string game = std::string(kBase) + "/game?";
  const Case cases[] = {
      {5, &kLoadGame, "client://loadgame|" + game + "server=7&user=hero"},
      {135, &kLoadGame, "client://loadgame|" + game + "server=7&user=hero"},
      {5, &kOpenMode, game + "server=8&user=hero&openmode=1"},
      {135, &kFullScreen, "client://loadgame|" + game + "server=9&user=hero&windowsize=max"},
      {17, &kLoadGame, game + "client=pc&server=7&user=hero"},
      {17, &kOpenMode, game + "client=pc&server=8&user=hero"},
      {17, &kFullScreen, game + "client=pc&server=9&user=hero&windowsize=max"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(demo::LaunchAddress(kBase, c.channel, *c.server, "hero"), c.expected)
        << "channel " << c.channel << " server " << c.server->number;
  }
}

TEST(LaunchAddress, LoadGameAddressLosesExactlyItsFirst18BytesToTheLauncher) {
  const std::string launch = demo::LaunchAddress(kBase, 5, kLoadGame, "hero");
  EXPECT_EQ(launch.substr(18), demo::GameAddress(kBase, 5, kLoadGame, "hero"));
  EXPECT_EQ(launch.find("lient://loadgame|"), 1u);
}

TEST(LaunchAddress, KeepsTheUserNameEncoded) {
  // The name contains the query's own separators and the marker's "|". Encoded, "&server=2" stays
  // part of the user value and cannot become a second server parameter.
  const std::string launch = demo::LaunchAddress(kBase, 135, kLoadGame, "a&server=2 <b>|");
  EXPECT_TRUE(launch.ends_with("&user=a%26server%3D2%20%3Cb%3E%7C")) << launch;
  // One "|" only: the marker's; the name cannot add a second one.
  EXPECT_EQ(launch.find('|'), launch.rfind('|'));
}

TEST(GameServers, OfferEveryRoadAndOneFullScreenEntry) {
  int load_game = 0;
  int open_mode = 0;
  int full_screen = 0;
  for (const demo::GameServer& server : demo::GameServers()) {
    // Each comparison adds 0 or 1. The full-screen entry is counted under its road as well, so the
    // three counters overlap.
    load_game += server.road == demo::LaunchRoad::kLoadGame;
    open_mode += server.road == demo::LaunchRoad::kOpenMode;
    if (server.full_screen) {
      ++full_screen;
      EXPECT_EQ(server.name, "全屏服务器");
    }
  }
  EXPECT_GE(load_game, 1);
  EXPECT_EQ(open_mode, 1);
  EXPECT_EQ(full_screen, 1);
}

}  // namespace
