#include "os/fakes/fake_netbios.h"

#include <algorithm>
#include <cstring>

namespace os {

std::uint8_t FakeNetbios::Netbios(NCB& ncb) {
  calls_.push_back({ncb.ncb_command, ncb.ncb_lana_num, ncb.ncb_buffer != nullptr, ncb.ncb_length,
                    ncb.ncb_callname});
  std::uint8_t code = NRC_ILLCMD;
  switch (ncb.ncb_command) {
    case NCBENUM:
      code = Enumerate(ncb);
      break;
    case NCBRESET:
      code = Reset(ncb);
      break;
    case NCBASTAT:
      code = Status(ncb);
      break;
    default:
      break;
  }
  ncb.ncb_retcode = code;
  return code;
}

std::uint8_t FakeNetbios::Enumerate(NCB& ncb) const {
  if (enum_failure_) return *enum_failure_;
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < 1) return NRC_BUFLEN;
  const std::size_t count = std::min<std::size_t>({adapters_.size(), 255, ncb.ncb_length - 1u});
  ncb.ncb_buffer[0] = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    ncb.ncb_buffer[1 + i] = adapters_[i].lana;
  }
  return NRC_GOODRET;
}

std::uint8_t FakeNetbios::Reset(const NCB& ncb) const {
  if (reset_failure_) return *reset_failure_;
  return Find(ncb.ncb_lana_num) ? NRC_GOODRET : NRC_BRIDGE;
}

std::uint8_t FakeNetbios::Status(NCB& ncb) const {
  if (status_failure_) return *status_failure_;
  const Adapter* adapter = Find(ncb.ncb_lana_num);
  if (adapter == nullptr) return NRC_BRIDGE;
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < adapter->mac.size()) return NRC_BUFLEN;
  std::memcpy(ncb.ncb_buffer, adapter->mac.data(), adapter->mac.size());
  return NRC_GOODRET;
}

const FakeNetbios::Adapter* FakeNetbios::Find(std::uint8_t lana) const {
  const auto it = std::find_if(adapters_.begin(), adapters_.end(),
                               [lana](const Adapter& a) { return a.lana == lana; });
  return it == adapters_.end() ? nullptr : &*it;
}

}  // namespace os
