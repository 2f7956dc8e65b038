/*
 * Lists the demo's servers and builds their links: GameAddress makes the game page's URL and
 * LaunchAddress puts the loadgame prefix before it where the channel and road call for it.
 */
#include "demo/game_servers.h"

#include <array>

#include "demo/text_encoding.h"

namespace demo {
namespace {

// The launcher drops the first 18 bytes of a loadgame address: this prefix exactly.
constexpr std::string_view kLoadGamePrefix = "client://loadgame|";

constexpr std::array kServers{
    GameServer{1, "一区 · 暗影要塞", "推荐 · 畅通", LaunchRoad::kLoadGame, false},
    GameServer{2, "二区 · 血月荒原", "火爆 · 拥挤", LaunchRoad::kLoadGame, false},
    GameServer{3, "三区 · 幽魂古堡", "直连模式", LaunchRoad::kOpenMode, false},
    GameServer{4, "全屏服务器", "全屏进入游戏", LaunchRoad::kLoadGame, true},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const GameServer> GameServers() {
  return kServers;
}

std::string GameAddress(std::string_view base_url, int channel, const GameServer& server,
                        std::string_view user) {
  std::string address(base_url);
  address += "/game?";
  if (channel == kClientPcChannel) address += "client=pc&";
  address += "server=" + std::to_string(server.number);
  address += "&user=" + PercentEncode(user);
  // For server 3 and user a, channel 5 gives server=3&user=a&openmode=1 after /game?, while
  // channel 17 gives client=pc&server=3&user=a.
  if (channel != kClientPcChannel && server.road == LaunchRoad::kOpenMode) {
    address += "&openmode=1";
  }
  if (server.full_screen) address += "&windowsize=max";
  return address;
}

std::string LaunchAddress(std::string_view base_url, int channel, const GameServer& server,
                          std::string_view user) {
  std::string game = GameAddress(base_url, channel, server, user);
  // Channel 17 wins over the road: even a kLoadGame entry is linked without the prefix.
  if (channel == kClientPcChannel || server.road == LaunchRoad::kOpenMode) return game;
  return std::string(kLoadGamePrefix) + game;
}

}  // namespace demo
