/*
 * Answers NetBIOS commands from a fresh getifaddrs list. Adapters filters and sorts the interfaces
 * and drops repeats; Netbios numbers them from 0 by position and hands them to AnswerNetbios.
 * Since the list is rebuilt for each command, a number can mean another adapter once interfaces
 * come or go.
 */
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

}  // namespace

std::vector<LinuxNetbios::Interface> LinuxNetbios::Adapters() {
  std::vector<Interface> adapters;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return adapters;
  const std::unique_ptr<ifaddrs, IfAddrsFree> list(raw);
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    // An entry may have no address at all, so null is tested before the family; AF_PACKET entries
    // carry the hardware address.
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
  // std::unique drops only neighbouring repeats, so it relies on the sort by index above.
  adapters.erase(
      std::unique(adapters.begin(), adapters.end(),
                  [](const Interface& a, const Interface& b) { return a.index == b.index; }),
      adapters.end());
  return adapters;
}

std::uint8_t LinuxNetbios::Netbios(NCB& ncb) {
  std::vector<NetbiosAdapter> adapters;
  for (const Interface& found : Adapters()) {
    // The number must fit one byte: the last one given is 254.
    if (adapters.size() == 255) break;
    adapters.push_back(NetbiosAdapter{static_cast<std::uint8_t>(adapters.size()), found.mac});
  }
  return AnswerNetbios(ncb, adapters);
}

}  // namespace os
