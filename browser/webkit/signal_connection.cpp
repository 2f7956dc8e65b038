/*
 * Ties a GObject signal handler to a C++ object's lifetime. The destructor and move assignment
 * both go through Disconnect, which can be called repeatedly.
 */
#include "browser/webkit/signal_connection.h"

#include <utility>

namespace browser {

SignalConnection::SignalConnection(gpointer instance, const char* signal, GCallback callback,
                                   gpointer data)
    : instance_(static_cast<GObject*>(g_object_ref(instance))),
      id_(g_signal_connect(instance, signal, callback, data)) {}

SignalConnection::~SignalConnection() {
  Disconnect();
}

// The source is left with id 0, so its destructor disconnects nothing and the handler stays
// connected under the new owner.
SignalConnection::SignalConnection(SignalConnection&& other) noexcept
    : instance_(std::move(other.instance_)), id_(std::exchange(other.id_, 0)) {}

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
  // Without this check, a self-move would disconnect the handler it should keep.
  if (this != &other) {
    Disconnect();
    instance_ = std::move(other.instance_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void SignalConnection::Disconnect() {
  // A destroyed widget has already dropped its handlers; disconnect only what is still there.
  if (instance_ && id_ != 0 && g_signal_handler_is_connected(instance_.get(), id_)) {
    g_signal_handler_disconnect(instance_.get(), id_);
  }
  id_ = 0;
  instance_.reset();
}

}  // namespace browser
