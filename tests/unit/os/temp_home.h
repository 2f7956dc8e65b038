// Every test of this binary runs with HOME, the XDG folders and the D-Bus session address in a
// temporary folder of its own, set before anything reads them (GLib keeps the first values it
// reads). No test touches the real user's files or starts a session bus.
//
// The home also holds the only handler the desktop knows: for addresses of the scheme
// kTestScheme it runs a script that writes its first argument into the FIFO HandlerFifo() (which
// the test makes before it opens an address and reads after).
#pragma once

#include <string>

namespace test_support {

inline constexpr char kTestScheme[] = "vornhal-test";

// The temporary home folder of this test process.
std::string TempHome();
std::string HandlerFifo();

}  // namespace test_support
