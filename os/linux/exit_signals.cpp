/*
 * One handler serves three GLib signal sources, all calling the same stored callback.
 */
#include "os/linux/exit_signals.h"

#include <glib-unix.h>
#include <signal.h>

namespace os {

namespace {

gboolean OnSignal(gpointer self) {
  g_debug("a signal asks the program to end");
  (*static_cast<std::function<void()>*>(self))();
  // Keeps the source, so a repeated signal calls the callback again.
  return G_SOURCE_CONTINUE;
}

}  // namespace

ExitSignals::ExitSignals(std::function<void()> on_exit_request)
    : on_exit_request_(std::move(on_exit_request)) {
  // The sources hold this member's address, so it must outlive them.
  term_.Set(g_unix_signal_add(SIGTERM, OnSignal, &on_exit_request_));
  hangup_.Set(g_unix_signal_add(SIGHUP, OnSignal, &on_exit_request_));
  interrupt_.Set(g_unix_signal_add(SIGINT, OnSignal, &on_exit_request_));
}

}  // namespace os
