/*
 * Answers one control block from the adapter list the caller supplies, keeping no state of its
 * own. AnswerNetbios picks the handler by command, and the helpers write into ncb_buffer only
 * after their checks pass. An unknown command leaves the buffer alone and gets NRC_ILLCMD.
 */
#include "os/netbios.h"

#include <algorithm>
#include <cstring>

namespace os {
namespace {

const NetbiosAdapter* Find(const std::vector<NetbiosAdapter>& adapters, std::uint8_t lana) {
  const auto it = std::find_if(adapters.begin(), adapters.end(),
                               [lana](const NetbiosAdapter& a) { return a.lana == lana; });
  return it == adapters.end() ? nullptr : &*it;
}

std::uint8_t Enumerate(NCB& ncb, const std::vector<NetbiosAdapter>& adapters) {
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < 1) return NRC_BUFLEN;
  // The count takes the first byte, so a 4-byte buffer lists at most 3 adapters even if 5 exist,
  // and a 1-byte buffer gets a count of 0.
  const std::size_t count = std::min<std::size_t>({adapters.size(), 255, ncb.ncb_length - 1u});
  std::memset(ncb.ncb_buffer, 0, ncb.ncb_length);
  ncb.ncb_buffer[0] = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) ncb.ncb_buffer[1 + i] = adapters[i].lana;
  return NRC_GOODRET;
}

std::uint8_t Status(NCB& ncb, const std::vector<NetbiosAdapter>& adapters) {
  const NetbiosAdapter* adapter = Find(adapters, ncb.ncb_lana_num);
  // An unknown adapter is reported ahead of a missing or short buffer.
  if (adapter == nullptr) return NRC_BRIDGE;
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < adapter->mac.size()) return NRC_BUFLEN;
  std::memset(ncb.ncb_buffer, 0, ncb.ncb_length);
  std::memcpy(ncb.ncb_buffer, adapter->mac.data(), adapter->mac.size());
  return NRC_GOODRET;
}

}  // namespace

std::uint8_t AnswerNetbios(NCB& ncb, const std::vector<NetbiosAdapter>& adapters) {
  std::uint8_t code = NRC_ILLCMD;
  switch (ncb.ncb_command) {
    case NCBENUM:
      code = Enumerate(ncb, adapters);
      break;
    case NCBRESET:
      // Reset changes nothing; it only confirms that the adapter exists.
      code = Find(adapters, ncb.ncb_lana_num) ? NRC_GOODRET : NRC_BRIDGE;
      break;
    case NCBASTAT:
      code = Status(ncb, adapters);
      break;
    default:
      break;
  }
  ncb.ncb_retcode = code;
  return code;
}

}  // namespace os
