// The demo partner's game servers and the launch addresses its server list links to.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace demo {

// How a server entry hands the game to the launcher.
enum class LaunchRoad {
  kLoadGame,  // "client://loadgame|" followed by the game address
  kOpenMode,  // the game address itself, carrying "openmode=1"
};

struct GameServer {
  int number;
  std::string_view name;  // shown as the entry's main text
  std::string_view note;  // shown under the name
  LaunchRoad road;
  bool full_screen;  // the game address carries "windowsize=max"
};

// The entries of the server list, in the order they are shown.
std::span<const GameServer> GameServers();

// The channel whose launcher recognises only "client=pc" addresses.
inline constexpr int kClientPcChannel = 17;

// The address of the game page for `server` and `user` (the user name percent-encoded):
// BASE/game?server=N&user=U, with "client=pc&" in front of server for channel 17, and
// "&openmode=1" or "&windowsize=max" behind it as the entry asks (openmode only off 17).
std::string GameAddress(std::string_view base_url, int channel, const GameServer& server,
                        std::string_view user);

// What the server list's link for `server` points at: for channel 17 the game address
// itself; for every other channel the game address behind "client://loadgame|", or the game
// address itself on the openmode road.
std::string LaunchAddress(std::string_view base_url, int channel, const GameServer& server,
                          std::string_view user);

}  // namespace demo
