// The built-in table of partner channels: each channel's login page, its four link actions and
// its launcher caption. One build serves one channel; the table holds them all.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace channels {

// What a link button does with its address.
enum class LinkKind {
  ScriptOpen,        // the launcher's page opens the address in a new browser window
  ShellOpen,         // the desktop's default handler opens the address
  LauncherNavigate,  // the launcher's own browser navigates to the address
};

// The four link buttons, in the order of a row's LinkActions.
enum class LinkSlot { GameSite = 0, TopUp = 1, CustomerService = 2, Forum = 3 };

enum class LoginPageKind {
  FixedAddress,       // LoginPage is opened as it is
  MachineIdAppended,  // LoginPage is a prefix; the machine identifier follows it directly
};

struct LinkAction {
  LinkKind Kind;
  std::string_view Address;
};

struct ChannelRow {
  int Channel;
  // ASCII; opened unchanged (or, for MachineIdAppended, with the machine identifier after it).
  std::string_view LoginPage;
  channels::LoginPageKind LoginPageKind;
  // Replaces the launcher window's caption when not empty (UTF-8).
  std::string_view LauncherCaption;
  std::array<LinkAction, 4> LinkActions;

  const LinkAction& Link(LinkSlot slot) const {
    return LinkActions[static_cast<std::size_t>(slot)];
  }
};

inline constexpr std::size_t kChannelCount = 135;

// Every row, in key order: 1-73, 974, 75-86, 887, 88, 989, 90-95, 896, 97-109, 8110, 111-135.
extern const std::array<ChannelRow, kChannelCount> ChannelTable;

// The row whose Channel equals channel, or nullptr: a plain equality lookup.
const ChannelRow* FindChannelRow(int channel);

}  // namespace channels
