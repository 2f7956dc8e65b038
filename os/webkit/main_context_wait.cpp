#include "os/webkit/main_context_wait.h"

#include <glib.h>

namespace os::webkit {

void RunUntil(const bool& done) {
  // Completion callbacks of GIO-style calls are dispatched in the thread-default context of the
  // thread that made the call; null stands for the global default context.
  GMainContext* context = g_main_context_get_thread_default();
  while (!done) g_main_context_iteration(context, TRUE);
}

}  // namespace os::webkit
