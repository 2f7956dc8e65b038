// The machine identifier that one channel appends to its login address: the hardware address of
// the first network adapter the NetBIOS interface enumerates, as hexadecimal text.
#pragma once

#include <cstdint>
#include <string>

#include "os/netbios.h"

namespace channels {

// Ten zeros when no adapter is enumerated.
inline constexpr char kNoAdapterMachineId[] = "0000000000";

// "0000000000" when no adapter is enumerated; otherwise GetOneMac of the first adapter number.
std::string GetMachineId(os::NetbiosApi& netbios);

// Resets adapter lana and reads its status: its hardware address as twelve uppercase hexadecimal
// digits followed by a line feed, or empty text when the status cannot be read.
std::string GetOneMac(os::NetbiosApi& netbios, std::uint8_t lana);

}  // namespace channels
