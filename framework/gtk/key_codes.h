// GDK key values to the Windows virtual-key codes the message hook works with.
#pragma once

#include <cstdint>

namespace fw::gtk {

// The virtual-key code of a key value: letters give their upper-case ASCII code whatever the
// shift state, digits their ASCII code, F1..F12 give 112..123, and so on. 0 when unknown.
std::uintptr_t VirtualKeyFromKeyval(unsigned keyval);

}  // namespace fw::gtk
