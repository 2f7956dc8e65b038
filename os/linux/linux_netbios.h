// The NetBIOS adapter interface over the kernel's network interfaces: every interface with a
// 6-byte hardware address, loopback left out, in interface-index order. An adapter's number is
// its position in that order; its status begins with its hardware address.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "os/netbios.h"

namespace os {

class LinuxNetbios : public NetbiosApi {
 public:
  struct Interface {
    unsigned index = 0;
    std::array<std::uint8_t, 6> mac{};
  };

  // The adapters as the kernel lists them now, in interface-index order.
  static std::vector<Interface> Adapters();

  // Each command reads the kernel's list afresh; nothing is kept between calls.
  std::uint8_t Netbios(NCB& ncb) override;
};

}  // namespace os
