// A NetBIOS-style adapter interface: enumerate adapters, reset one, read its status.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace os {

constexpr std::uint8_t NCBENUM = 0x37;
constexpr std::uint8_t NCBRESET = 0x32;
constexpr std::uint8_t NCBASTAT = 0x33;
constexpr std::uint8_t NRC_GOODRET = 0x00;
constexpr std::uint8_t NRC_BRIDGE = 0x23;  // no such adapter
constexpr std::uint8_t NRC_BUFLEN = 0x01;  // buffer too small
constexpr std::uint8_t NRC_ILLCMD = 0x03;  // no such command

// The network control block: only the fields the machine identifier uses.
struct NCB {
  std::uint8_t ncb_command = 0;
  std::uint8_t ncb_retcode = 0;
  std::uint8_t ncb_lana_num = 0;
  std::uint8_t* ncb_buffer = nullptr;
  std::uint16_t ncb_length = 0;
  std::array<char, 16> ncb_callname{};
};

// LANA_ENUM: a count byte and up to 255 adapter numbers.
struct LANA_ENUM {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 255> lana{};
};

// One adapter as the NetBIOS interface reports it: its number and its hardware address.
struct NetbiosAdapter {
  std::uint8_t lana = 0;
  std::array<std::uint8_t, 6> mac{};
};

// Answers NCBENUM, NCBRESET and NCBASTAT over a list of adapters (in enumeration order), as
// every implementation of the interface does; leaves the code in ncb_retcode and returns it.
std::uint8_t AnswerNetbios(NCB& ncb, const std::vector<NetbiosAdapter>& adapters);

class NetbiosApi {
 public:
  virtual ~NetbiosApi() = default;
  // Runs the command synchronously and returns its return code (also left in ncb_retcode).
  virtual std::uint8_t Netbios(NCB& ncb) = 0;
};

}  // namespace os
