// Waits for an asynchronous engine call on the UI thread: runs the thread's main context until
// the call's completion callback has set its flag.
#pragma once

namespace os::webkit {

// Iterates the calling thread's default main context until done becomes true. Other events of
// that context (input, timers) are dispatched meanwhile, as in any nested main loop.
void RunUntil(const bool& done);

}  // namespace os::webkit
