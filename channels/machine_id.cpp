#include "channels/machine_id.h"

#include <array>
#include <cstdio>

namespace channels {
namespace {

// The enumeration buffer is a count byte and 255 adapter numbers.
static_assert(sizeof(os::LANA_ENUM) == 256);

// Room for an adapter status followed by 30 name entries.
constexpr std::uint16_t kAdapterStatusBufferSize = 600;

}  // namespace

std::string GetMachineId(os::NetbiosApi& netbios) {
  os::LANA_ENUM adapters{};
  os::NCB ncb{};
  ncb.ncb_command = os::NCBENUM;
  ncb.ncb_buffer = reinterpret_cast<std::uint8_t*>(&adapters);
  ncb.ncb_length = sizeof(adapters);
  // A failed enumeration counts as one that reports no adapter, whatever it left in the buffer.
  const bool enumerated = netbios.Netbios(ncb) == os::NRC_GOODRET;

  std::string id = kNoAdapterMachineId;
  if (enumerated && adapters.length > 0) {
    id = GetOneMac(netbios, adapters.lana[0]);
  }
  return id;
}

std::string GetOneMac(os::NetbiosApi& netbios, std::uint8_t lana) {
  os::NCB reset{};
  reset.ncb_command = os::NCBRESET;
  reset.ncb_lana_num = lana;
  netbios.Netbios(reset);  // Its outcome shows in the status query that follows.

  std::array<std::uint8_t, kAdapterStatusBufferSize> status{};
  os::NCB query{};
  query.ncb_command = os::NCBASTAT;
  query.ncb_lana_num = lana;
  query.ncb_callname[0] = '*';
  query.ncb_buffer = status.data();
  query.ncb_length = kAdapterStatusBufferSize;
  if (netbios.Netbios(query) != os::NRC_GOODRET) {
    return {};
  }

  // Twelve digits, a line feed and the terminating zero.
  std::array<char, 14> text{};
  std::snprintf(text.data(), text.size(), "%02X%02X%02X%02X%02X%02X\n", status[0], status[1],
                status[2], status[3], status[4], status[5]);
  return std::string(text.data(), 13);
}

}  // namespace channels
