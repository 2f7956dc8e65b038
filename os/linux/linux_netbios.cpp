#include "os/linux/linux_netbios.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace os {
namespace {

struct IfAddrsFree {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

std::uint8_t Enumerate(NCB& ncb) {
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < 1) return NRC_BUFLEN;
  const std::size_t count =
      std::min<std::size_t>({LinuxNetbios::Adapters().size(), 255, ncb.ncb_length - 1u});
  std::memset(ncb.ncb_buffer, 0, ncb.ncb_length);
  ncb.ncb_buffer[0] = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    ncb.ncb_buffer[1 + i] = static_cast<std::uint8_t>(i);
  }
  return NRC_GOODRET;
}

std::uint8_t Reset(const NCB& ncb) {
  return ncb.ncb_lana_num < LinuxNetbios::Adapters().size() ? NRC_GOODRET : NRC_BRIDGE;
}

std::uint8_t Status(NCB& ncb) {
  const auto adapters = LinuxNetbios::Adapters();
  if (ncb.ncb_lana_num >= adapters.size()) return NRC_BRIDGE;
  const auto& mac = adapters[ncb.ncb_lana_num].mac;
  if (ncb.ncb_buffer == nullptr || ncb.ncb_length < mac.size()) return NRC_BUFLEN;
  std::memset(ncb.ncb_buffer, 0, ncb.ncb_length);
  std::memcpy(ncb.ncb_buffer, mac.data(), mac.size());
  return NRC_GOODRET;
}

}  // namespace

std::vector<LinuxNetbios::Interface> LinuxNetbios::Adapters() {
  std::vector<Interface> adapters;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return adapters;
  const std::unique_ptr<ifaddrs, IfAddrsFree> list(raw);
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    sockaddr_ll link{};
    std::memcpy(&link, entry->ifa_addr, sizeof(link));
    if (link.sll_halen != 6) continue;
    Interface adapter;
    adapter.index = static_cast<unsigned>(link.sll_ifindex);
    std::copy_n(link.sll_addr, adapter.mac.size(), adapter.mac.begin());
    adapters.push_back(adapter);
  }
  std::sort(adapters.begin(), adapters.end(),
            [](const Interface& a, const Interface& b) { return a.index < b.index; });
  adapters.erase(
      std::unique(adapters.begin(), adapters.end(),
                  [](const Interface& a, const Interface& b) { return a.index == b.index; }),
      adapters.end());
  return adapters;
}

std::uint8_t LinuxNetbios::Netbios(NCB& ncb) {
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

}  // namespace os
