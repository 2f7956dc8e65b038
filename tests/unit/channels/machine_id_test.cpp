// The machine identifier over a NetBIOS interface whose adapters the test gives.
#include "channels/machine_id.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "os/fakes/fake_netbios.h"

namespace channels {
namespace {

using Adapter = os::FakeNetbios::Adapter;

// The name a status query is expected to carry: '*' followed by fifteen zero bytes, not padded
// with spaces. The whole array is compared, so the padding matters.
std::array<char, 16> StarCallname() {
  std::array<char, 16> name{};
  name[0] = '*';
  return name;
}

// An empty optional leaves that call working; a value is the return code the fake is told to fail
// it with.
struct IdCase {
  const char* what;
  std::vector<Adapter> adapters;
  std::optional<std::uint8_t> enum_failure;
  std::optional<std::uint8_t> status_failure;
  std::string expected;
};

// Each byte becomes two uppercase hex digits with its leading zero kept, and a line feed ends the
// text: 0x00, 0x1A and so on give "001A2B3C4D5E\n", 13 characters. The ten zeros have no line
// feed, and a failed status gives empty text, not zeros.
TEST(GetMachineId, GivesTheFirstAdaptersAddressTenZerosOrNothing) {
  const std::array<std::uint8_t, 6> first{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  const std::array<std::uint8_t, 6> second{0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA};
  const std::vector<IdCase> cases = {
      {"one adapter", {{0, first}}, {}, {}, "001A2B3C4D5E\n"},
      {"letters are uppercase", {{0, second}}, {}, {}, "FFEEDDCCBBAA\n"},
      {"several: only the first enumerated",
       {{7, first}, {0, second}, {1, second}},
       {},
       {},
       "001A2B3C4D5E\n"},
      {"first enumerated is not the lowest number",
       {{3, second}, {0, first}},
       {},
       {},
       "FFEEDDCCBBAA\n"},
      {"no adapter", {}, {}, {}, "0000000000"},
      {"failed enumeration counts as none", {{0, first}}, os::NRC_BRIDGE, {}, "0000000000"},
      {"status cannot be read", {{0, first}}, {}, os::NRC_BRIDGE, ""},
  };
  for (const IdCase& c : cases) {
    // A new fake for each case, so a failure set for one does not reach the next.
    os::FakeNetbios netbios(c.adapters);
    if (c.enum_failure) netbios.FailEnum(*c.enum_failure);
    if (c.status_failure) netbios.FailStatus(*c.status_failure);
    EXPECT_EQ(GetMachineId(netbios), c.expected) << c.what;
  }
}

TEST(GetMachineId, TheNoAdapterTextIsTenZerosNotTwelve) {
  os::FakeNetbios netbios;
  const std::string id = GetMachineId(netbios);
  // Both checks are needed: the search for another character also finds nothing in empty text.
  EXPECT_EQ(id.size(), 10u);
  EXPECT_EQ(id.find_first_not_of('0'), std::string::npos);
}

TEST(GetMachineId, EnumeratesThenResetsAndQueriesOnlyTheFirstAdapter) {
  // The adapter listed first has the higher number, so 5 in the later calls shows that the order
  // of enumeration decides.
  os::FakeNetbios netbios({{5, {1, 2, 3, 4, 5, 6}}, {2, {6, 5, 4, 3, 2, 1}}});
  GetMachineId(netbios);
  const auto& calls = netbios.Calls();
  ASSERT_EQ(calls.size(), 3u);

  EXPECT_EQ(calls[0].command, os::NCBENUM);
  EXPECT_EQ(calls[0].lana_num, 0);
  EXPECT_TRUE(calls[0].has_buffer);
  EXPECT_EQ(calls[0].length, 256);
  EXPECT_EQ(calls[0].callname, (std::array<char, 16>{}));

  // The reset comes before the status query and names the same adapter, but carries neither buffer
  // nor name.
  EXPECT_EQ(calls[1].command, os::NCBRESET);
  EXPECT_EQ(calls[1].lana_num, 5);
  EXPECT_FALSE(calls[1].has_buffer);
  EXPECT_EQ(calls[1].length, 0);
  EXPECT_EQ(calls[1].callname, (std::array<char, 16>{}));

  EXPECT_EQ(calls[2].command, os::NCBASTAT);
  EXPECT_EQ(calls[2].lana_num, 5);
  EXPECT_TRUE(calls[2].has_buffer);
  EXPECT_EQ(calls[2].length, 600);
  EXPECT_EQ(calls[2].callname, StarCallname());
}

TEST(GetMachineId, WithoutAdaptersOnlyEnumerates) {
  // An empty list and a failed enumeration end the same way: one call, and no reset or status
  // query for an adapter that is not there.
  for (const bool failing : {false, true}) {
    os::FakeNetbios netbios;
    if (failing) netbios.FailEnum(os::NRC_BRIDGE);
    EXPECT_EQ(GetMachineId(netbios), "0000000000");
    ASSERT_EQ(netbios.Calls().size(), 1u) << failing;
    EXPECT_EQ(netbios.Calls()[0].command, os::NCBENUM);
  }
}

TEST(GetOneMac, AsksTheGivenAdapterAndIgnoresAFailedReset) {
  const std::array<std::uint8_t, 6> mac{0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};
  // Adapter 0 has an all-zero address, so asking it instead of 9 would show in the text.
  os::FakeNetbios netbios({{0, {}}, {9, mac}});
  netbios.FailReset(os::NRC_BRIDGE);
  EXPECT_EQ(GetOneMac(netbios, 9), "DEADBEEF0001\n");
  ASSERT_EQ(netbios.Calls().size(), 2u);
  EXPECT_EQ(netbios.Calls()[0].command, os::NCBRESET);
  EXPECT_EQ(netbios.Calls()[0].lana_num, 9);
  EXPECT_EQ(netbios.Calls()[1].command, os::NCBASTAT);
  EXPECT_EQ(netbios.Calls()[1].lana_num, 9);
}

// Empty text here, not ten zeros: those stand for having no adapter at all and come from
// GetMachineId.
TEST(GetOneMac, AnUnknownAdapterGivesEmptyText) {
  os::FakeNetbios netbios(std::vector<Adapter>{{0, {1, 2, 3, 4, 5, 6}}});
  EXPECT_EQ(GetOneMac(netbios, 1), "");
}

}  // namespace
}  // namespace channels
