// The NetBIOS interface over this machine's network interfaces, checked against what the kernel
// shows in /sys/class/net.
#include "os/linux/linux_netbios.h"

#include <gtest/gtest.h>
#include <net/if.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace os {
namespace {

// Checks LinuxNetbios against a second reading of the same machine: SysAdapters builds the
// expected list from /sys/class/net, and Command sends single NCBs whose results are held against
// it. A lana number is a position in that list sorted by interface index, not the index itself.
// The tests therefore depend on the host, and the interfaces must not change while they run.
struct SysInterface {
  unsigned index = 0;
  std::array<std::uint8_t, 6> mac{};
};

// getline drops the newline that ends a sysfs value, so the text compares directly with "6". A
// file that cannot be read gives an empty string, on which std::stoul throws.
std::string ReadLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Interfaces with a 6-byte hardware address, loopback left out, in index order, from /sys.
std::vector<SysInterface> SysAdapters() {
  std::vector<SysInterface> adapters;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
    // sysfs shows the flags in hexadecimal, such as 0x1003, and base 16 accepts the 0x prefix.
    const unsigned long flags = std::stoul(ReadLine(entry.path() / "flags"), nullptr, 16);
    if ((flags & IFF_LOOPBACK) != 0 || ReadLine(entry.path() / "addr_len") != "6") continue;
    SysInterface adapter;
    adapter.index = static_cast<unsigned>(std::stoul(ReadLine(entry.path() / "ifindex")));
    const std::string address = ReadLine(entry.path() / "address");
    // %x stores an unsigned int, so the bytes are read into wider values and narrowed afterwards.
    unsigned bytes[6] = {};
    EXPECT_EQ(std::sscanf(address.c_str(), "%x:%x:%x:%x:%x:%x", &bytes[0], &bytes[1], &bytes[2],
                          &bytes[3], &bytes[4], &bytes[5]),
              6)
        << address;
    for (int i = 0; i < 6; ++i) adapter.mac[i] = static_cast<std::uint8_t>(bytes[i]);
    adapters.push_back(adapter);
  }
  // Directory order is unspecified, and position i of this list must mean lana i.
  std::sort(adapters.begin(), adapters.end(),
            [](const SysInterface& a, const SysInterface& b) { return a.index < b.index; });
  return adapters;
}

// Starts from a zeroed NCB on each call and also checks that the returned code equals ncb_retcode,
// so every test that uses it covers both.
std::uint8_t Command(LinuxNetbios& netbios, std::uint8_t command, std::uint8_t lana,
                     std::uint8_t* buffer, std::uint16_t length) {
  NCB ncb{};
  ncb.ncb_command = command;
  ncb.ncb_lana_num = lana;
  ncb.ncb_buffer = buffer;
  ncb.ncb_length = length;
  const std::uint8_t code = netbios.Netbios(ncb);
  EXPECT_EQ(ncb.ncb_retcode, code);
  return code;
}

TEST(LinuxNetbios, EnumeratesTheKernelsAdaptersByPosition) {
  const std::vector<SysInterface> expected = SysAdapters();
  LinuxNetbios netbios;
  LANA_ENUM adapters{};
  // The filler makes an entry that was never written differ from a real position such as 0.
  adapters.lana.fill(0xEE);
  ASSERT_EQ(Command(netbios, NCBENUM, 0, reinterpret_cast<std::uint8_t*>(&adapters), 256),
            NRC_GOODRET);
  ASSERT_EQ(adapters.length, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(adapters.lana[i], i);
  }
}

TEST(LinuxNetbios, StatusOfEachPositionStartsWithThatInterfacesAddress) {
  const std::vector<SysInterface> expected = SysAdapters();
  LinuxNetbios netbios;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto lana = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Command(netbios, NCBRESET, lana, nullptr, 0), NRC_GOODRET);
    std::array<std::uint8_t, 600> status;
    status.fill(0xEE);
    ASSERT_EQ(Command(netbios, NCBASTAT, lana, status.data(), 600), NRC_GOODRET);
    EXPECT_TRUE(std::equal(expected[i].mac.begin(), expected[i].mac.end(), status.begin()))
        << "position " << i << " interface " << expected[i].index;
  }
  const std::vector<LinuxNetbios::Interface> listed = LinuxNetbios::Adapters();
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listed[i].index, expected[i].index);
    EXPECT_EQ(listed[i].mac, expected[i].mac);
  }
}

TEST(LinuxNetbios, RefusesUnknownAdaptersShortBuffersAndUnknownCommands) {
  const auto count = static_cast<std::uint8_t>(SysAdapters().size());
  LinuxNetbios netbios;
  std::array<std::uint8_t, 600> buffer{};
  // Positions run from 0 to count - 1, so count is the first unknown one: with two adapters, 2 is
  // refused.
  EXPECT_EQ(Command(netbios, NCBRESET, count, nullptr, 0), NRC_BRIDGE);
  EXPECT_EQ(Command(netbios, NCBASTAT, count, buffer.data(), 600), NRC_BRIDGE);
  EXPECT_EQ(Command(netbios, NCBASTAT, 255, buffer.data(), 600), NRC_BRIDGE);
  EXPECT_EQ(Command(netbios, NCBENUM, 0, nullptr, 256), NRC_BUFLEN);
  EXPECT_EQ(Command(netbios, 0x7F, 0, buffer.data(), 600), NRC_ILLCMD);
  // Five bytes are one short of a hardware address. Without an adapter, position 0 would itself be
  // unknown.
  if (count > 0) {
    EXPECT_EQ(Command(netbios, NCBASTAT, 0, buffer.data(), 5), NRC_BUFLEN);
  }
}

TEST(LinuxNetbios, EnumerationNeverWritesPastTheGivenLength) {
  LinuxNetbios netbios;
  std::array<std::uint8_t, 4> buffer;
  buffer.fill(0xEE);
  ASSERT_EQ(Command(netbios, NCBENUM, 0, buffer.data(), 2), NRC_GOODRET);
  // Two bytes hold the count and one position, so the count is cut to what fits: 1 with three
  // adapters, 0 with none.
  EXPECT_EQ(buffer[0], std::min<std::size_t>(SysAdapters().size(), 1));
  EXPECT_EQ(buffer[2], 0xEE);
  EXPECT_EQ(buffer[3], 0xEE);
}

}  // namespace
}  // namespace os
