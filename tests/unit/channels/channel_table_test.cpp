// The channel table: its keys, the kinds of each group, the rows whose addresses are bound to
// one another, and the rule that keeps script addresses safe to put between single quotes.
#include "channels/channel_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace channels {
namespace {

// Throws instead of returning null, so a missing row fails the test with its number in the message
// and no caller dereferences a null pointer. The reference is to the row that the lookup found,
// not to a copy.
const ChannelRow& Row(int channel) {
  const ChannelRow* row = FindChannelRow(channel);
  if (row == nullptr) throw std::runtime_error("no row " + std::to_string(channel));
  return *row;
}

// The part of an address before its query and fragment, and the rest.
std::pair<std::string_view, std::string_view> SplitQuery(std::string_view address) {
  // The cut falls before the first '?' or '#', and the mark stays with the second part: "a/b?x=1"
  // gives "a/b" and "?x=1". Joined again, the two parts are the whole address. Both are views into
  // the caller's text.
  const std::size_t end = address.find_first_of("?#");
  if (end == std::string_view::npos) return {address, {}};
  return {address.substr(0, end), address.substr(end)};
}

// The query's items, in order, as key and value (a bare token has no '=' and an empty value).
std::vector<std::pair<std::string, std::string>> QueryItems(std::string_view address) {
  std::vector<std::pair<std::string, std::string>> items;
  const std::size_t start = address.find('?');
  if (start == std::string_view::npos) return items;
  std::string_view query = address.substr(start + 1);
  // Without a '#', find gives npos and substr keeps the whole query.
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::string_view item = query.substr(0, query.find('&'));
    const std::size_t equals = item.find('=');
    // Only the first '=' divides an item, so "a=b=c" gives the key "a" and the value "b=c". For a
    // bare token equals is npos, and the first substr takes the whole item as the key.
    items.emplace_back(
        std::string(item.substr(0, equals)),
        equals == std::string_view::npos ? "" : std::string(item.substr(equals + 1)));
    // Drops the item and its '&'. The last item has no '&', so the min keeps the step within the
    // text; a longer remove_prefix is undefined. "a=1&b" drops 4 characters, then min(1, 2) = 1,
    // and the loop ends.
    query.remove_prefix(std::min(query.size(), item.size() + 1));
  }
  return items;
}

// What base gets when one more query item is added to it.
std::string QuerySeparatorAfter(std::string_view base) {
  return base.find('?') == std::string_view::npos ? "?" : "&";
}

std::string Host(std::string_view address) {
  const std::size_t scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos) return {};
  std::string_view rest = address.substr(scheme_end + 3);
  return std::string(rest.substr(0, rest.find_first_of("/?#")));
}

std::vector<std::string_view> AllAddresses(const ChannelRow& row) {
  std::vector<std::string_view> addresses{row.LoginPage};
  for (const LinkAction& action : row.LinkActions) addresses.push_back(action.Address);
  return addresses;
}

bool LinksHold(const ChannelRow& row, std::string_view token) {
  for (const LinkAction& action : row.LinkActions) {
    if (action.Address.find(token) != std::string_view::npos) return true;
  }
  return false;
}

// The keys are compared in table order, so a moved row fails as surely as a missing one. 974, for
// example, must stand between 73 and 75.
TEST(ChannelTableKeys, AreTheNumbersOneTo135WithFiveReplacedByTheirPrefixedForms) {
  // A number without a row is replaced in place by itself with a leading 9 or 8.
  const std::map<int, int> replaced = {{74, 974}, {87, 887}, {89, 989}, {96, 896}, {110, 8110}};
  std::vector<int> expected;
  for (int n = 1; n <= 135; ++n) {
    expected.push_back(replaced.contains(n) ? replaced.at(n) : n);
  }
  std::vector<int> keys;
  for (const ChannelRow& row : ChannelTable) keys.push_back(row.Channel);
  EXPECT_EQ(ChannelTable.size(), 135u);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(std::set<int>(keys.begin(), keys.end()).size(), keys.size());
}

// Compares addresses, not contents: if two rows had the same key, one of them would get the
// other's address back and fail here.
TEST(ChannelTableKeys, EveryKeyFindsItsOwnRow) {
  for (const ChannelRow& row : ChannelTable) {
    EXPECT_EQ(FindChannelRow(row.Channel), &row) << row.Channel;
  }
}

TEST(ChannelTableKeys, NumbersWithoutARowFindNothing) {
  // The list holds the five replaced numbers, the neighbours of the range (0 and 136), negative
  // numbers and the extremes of int.
  for (const int channel : {0, 74, 87, 89, 96, 110, 136, -1, -17, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(FindChannelRow(channel), nullptr) << channel;
  }
}

TEST(ChannelTableGroups, RowsUpTo118AndThePrefixedKeysOpenEveryLinkByScript) {
  int script_rows = 0;
  for (const ChannelRow& row : ChannelTable) {
    // The prefixed keys (974, 887, 989, 896, 8110) lie outside 119 to 135, so they are counted
    // with the script rows: 113 plain numbers and 5 prefixed ones make the 118 expected below.
    if (row.Channel >= 119 && row.Channel <= 135) continue;
    ++script_rows;
    for (const LinkAction& action : row.LinkActions) {
      EXPECT_EQ(action.Kind, LinkKind::ScriptOpen) << row.Channel;
    }
  }
  EXPECT_EQ(script_rows, 118);
}

TEST(ChannelTableGroups, Rows119To135OpenEveryLinkThroughTheShellBut121sForum) {
  for (int channel = 119; channel <= 135; ++channel) {
    const ChannelRow& row = Row(channel);
    for (const LinkSlot slot :
         {LinkSlot::GameSite, LinkSlot::TopUp, LinkSlot::CustomerService, LinkSlot::Forum}) {
      // One slot of the 17 rows times 4 slots differs: the forum of 121 navigates the launcher
      // itself.
      const LinkKind expected = channel == 121 && slot == LinkSlot::Forum
                                    ? LinkKind::LauncherNavigate
                                    : LinkKind::ShellOpen;
      EXPECT_EQ(row.Link(slot).Kind, expected) << channel << " slot " << static_cast<int>(slot);
    }
  }
}

// Compares addresses to show that Link() gives the array's own element. The tests below that walk
// LinkActions by the index 0 to 3 rest on this order.
TEST(ChannelTableGroups, LinkSlotsIndexTheActionsInButtonOrder) {
  const ChannelRow& row = Row(1);
  EXPECT_EQ(&row.Link(LinkSlot::GameSite), &row.LinkActions[0]);
  EXPECT_EQ(&row.Link(LinkSlot::TopUp), &row.LinkActions[1]);
  EXPECT_EQ(&row.Link(LinkSlot::CustomerService), &row.LinkActions[2]);
  EXPECT_EQ(&row.Link(LinkSlot::Forum), &row.LinkActions[3]);
}

// Both conditions are checked on every row, so a second row with a caption or an appended id fails
// as well as a missing one.
TEST(ChannelTableRows, OnlyRow17AppendsTheMachineIdAndOnlyRow974HasACaption) {
  for (const ChannelRow& row : ChannelTable) {
    EXPECT_EQ(row.LoginPageKind,
              row.Channel == 17 ? LoginPageKind::MachineIdAppended : LoginPageKind::FixedAddress)
        << row.Channel;
    EXPECT_EQ(row.LauncherCaption, row.Channel == 974 ? "Talvoren" : "") << row.Channel;
  }
}

TEST(ChannelTableRows, Row17PrefixCarriesAPartnerKeyAndEndsWithTheMacKey) {
  const ChannelRow& row = Row(17);
  // The machine id is appended to the end of this text, so the open "mac=" must be the last thing
  // in it. Anything after it would come between the key and its value.
  EXPECT_TRUE(row.LoginPage.ends_with("&mac=")) << row.LoginPage;
  const auto items = QueryItems(row.LoginPage);
  // Must stop the test here: back() on an empty vector is undefined, and a partner key needs an
  // item besides mac.
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items.back(), (std::pair<std::string, std::string>{"mac", ""}));
  bool partner_key = false;
  // The bound i + 1 < size leaves out the last item, which is mac, so the partner key has to be
  // one of those before it, with both a key and a value.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    partner_key = partner_key || (!items[i].first.empty() && !items[i].second.empty());
  }
  EXPECT_TRUE(partner_key) << row.LoginPage;
}

TEST(ChannelTableRows, Row103Is49WithAChannelIdKeyAndOwnLinks) {
  const ChannelRow& base = Row(49);
  const ChannelRow& derived = Row(103);
  // The separator depends on the base: an address without a query is extended by "?channelid=",
  // one that already has a query by "&channelid=".
  const std::string prefix = std::string(base.LoginPage) + QuerySeparatorAfter(base.LoginPage);
  ASSERT_TRUE(derived.LoginPage.starts_with(prefix)) << derived.LoginPage;
  const std::string_view added = derived.LoginPage.substr(prefix.size());
  ASSERT_TRUE(added.starts_with("channelid=")) << added;
  const std::string_view number = added.substr(std::string_view("channelid=").size());
  // Needed beside the digit check, since find_first_not_of gives npos for empty text and would let
  // a missing number pass.
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string_view::npos) << number;
  for (std::size_t slot = 0; slot < 4; ++slot) {
    EXPECT_NE(base.LinkActions[slot].Address, derived.LinkActions[slot].Address) << slot;
  }
}

TEST(ChannelTableRows, Rows80And118ShareTheOnlySharedLoginPageOutsideTheDerivedGroups) {
  // Without this line the loop below would pass on a table where no two rows share a page.
  EXPECT_EQ(Row(80).LoginPage, Row(118).LoginPage);
  std::map<std::string_view, std::vector<int>> by_login_page;
  // The views compare by their text, so equal pages meet under one key wherever they are stored.
  // Channels are added in table order, which is why the expected pair is 80, then 118. Another
  // shared page, such as 103 repeating that of 49, would form its own group and fail.
  for (const ChannelRow& row : ChannelTable) by_login_page[row.LoginPage].push_back(row.Channel);
  for (const auto& [page, channels] : by_login_page) {
    if (channels.size() > 1) {
      EXPECT_EQ(channels, (std::vector<int>{80, 118})) << page;
    }
  }
}

TEST(ChannelTableRows, Rows125To134Are83sLoginPageNumberedOneToTenWith83sLinks) {
  const ChannelRow& base = Row(83);
  const auto [path, query] = SplitQuery(base.LoginPage);
  ASSERT_FALSE(path.ends_with("/")) << "83's login page needs a last path segment to extend";
  std::set<std::string_view> pages;
  for (int number = 1; number <= 10; ++number) {
    const ChannelRow& row = Row(124 + number);
    const std::string expected = std::string(path) + std::to_string(number) + std::string(query);
    EXPECT_EQ(row.LoginPage, expected) << row.Channel;
    pages.insert(row.LoginPage);
    for (std::size_t slot = 0; slot < 4; ++slot) {
      // The addresses are the same as those of 83 but the kinds are not: 83 opens them by script,
      // the derived rows through the shell. A change to a link of 83 has to be made in all ten
      // rows too.
      EXPECT_EQ(row.LinkActions[slot].Address, base.LinkActions[slot].Address) << row.Channel;
      EXPECT_EQ(row.LinkActions[slot].Kind, LinkKind::ShellOpen) << row.Channel;
      EXPECT_EQ(base.LinkActions[slot].Kind, LinkKind::ScriptOpen);
    }
  }
  EXPECT_EQ(pages.size(), 10u);
}

TEST(ChannelTableRows, Row116Is94WithABareQueryTokenAndTheSameLinks) {
  const ChannelRow& base = Row(94);
  const ChannelRow& derived = Row(116);
  const std::string prefix = std::string(base.LoginPage) + QuerySeparatorAfter(base.LoginPage);
  ASSERT_TRUE(derived.LoginPage.starts_with(prefix)) << derived.LoginPage;
  const std::string_view token = derived.LoginPage.substr(prefix.size());
  EXPECT_FALSE(token.empty());
  // A '=' would make the token a key with a value, '&' would start another item and '#' would
  // begin the fragment, so none of them may occur in a bare token.
  EXPECT_EQ(token.find_first_of("=&#?"), std::string_view::npos) << token;
  for (std::size_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(base.LinkActions[slot].Kind, LinkKind::ScriptOpen);
    EXPECT_EQ(derived.LinkActions[slot].Kind, LinkKind::ScriptOpen);
    EXPECT_EQ(base.LinkActions[slot].Address, derived.LinkActions[slot].Address) << slot;
  }
}

TEST(ChannelTableRows, PlaceholderTokensStayInTheirRowsLinks) {
  struct Case {
    int channel;
    std::vector<std::string_view> tokens;
  };
  // Each token must occur in at least one link of its own row and in no link of another row. The
  // search is for the exact text, so case and braces count.
  const std::vector<Case> cases = {{974, {"{SID}", "{USER_NAME}"}}, {887, {"$sid", "$uname"}}};
  for (const Case& c : cases) {
    for (const std::string_view token : c.tokens) {
      EXPECT_TRUE(LinksHold(Row(c.channel), token)) << c.channel << " " << token;
      for (const ChannelRow& row : ChannelTable) {
        if (row.Channel != c.channel) {
          EXPECT_FALSE(LinksHold(row, token)) << row.Channel << " " << token;
        }
      }
    }
  }
}

TEST(ChannelTableRows, Row58sCustomerServiceIsAnInstantMessagingContactOpenedByScript) {
  const LinkAction& action = Row(58).Link(LinkSlot::CustomerService);
  EXPECT_EQ(action.Kind, LinkKind::ScriptOpen);
  // Without a ':' the substr would return the whole address, so the first check below proves that
  // there is a scheme at all before the others rule out web addresses.
  const std::string_view scheme = action.Address.substr(0, action.Address.find(':'));
  EXPECT_NE(scheme, action.Address);
  EXPECT_NE(scheme, "http");
  EXPECT_NE(scheme, "https");
  EXPECT_NE(action.Address.find("uin="), std::string_view::npos) << action.Address;
}

TEST(ChannelTableAddresses, ScriptAddressesHoldNothingThatEndsTheScriptsString) {
  for (const ChannelRow& row : ChannelTable) {
    for (const LinkAction& action : row.LinkActions) {
      if (action.Kind != LinkKind::ScriptOpen) continue;
      // A single quote would end the string early, a backslash would start an escape, and a raw
      // line break is not allowed inside a quoted script string. Addresses of the other kinds are
      // skipped, as this rule is about script text.
      EXPECT_EQ(action.Address.find_first_of("'\"\\\n\r"), std::string_view::npos)
          << row.Channel << ": " << action.Address;
    }
  }
}

TEST(ChannelTableAddresses, AreVisibleAsciiWithoutSpacesAndPointAtReservedDomains) {
  for (const ChannelRow& row : ChannelTable) {
    for (const std::string_view address : AllAddresses(row)) {
      EXPECT_FALSE(address.empty()) << row.Channel;
      for (const char c : address) {
        // Works whether char is signed or not: a byte of 0x80 or more is negative and fails the
        // first half, or is above 0x7E and fails the second. Space, control characters and DEL
        // fail too.
        EXPECT_TRUE(c > ' ' && c < 0x7F) << row.Channel << ": " << address;
      }
      // The contact of row 58 is excused from the https and host checks only; it must still be
      // non-empty visible ASCII.
      const bool contact =
          row.Channel == 58 && address == row.Link(LinkSlot::CustomerService).Address;
      if (!contact) {
        EXPECT_TRUE(address.starts_with("https://")) << row.Channel << ": " << address;
        EXPECT_TRUE(Host(address).ends_with(".example")) << row.Channel << ": " << address;
      }
    }
  }
}

}  // namespace
}  // namespace channels
