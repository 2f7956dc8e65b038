/*
 * Ties one GObject signal handler to a C++ object. Construction keeps the instance alive and
 * connects; destruction and move assignment both let go through Disconnect, which leaves an empty
 * object with id 0, a value GLib gives to no handler.
 */
#include "glib/signal_connection.h"

namespace glib {

SignalConnection::SignalConnection(gpointer instance, const char* signal, GCallback callback,
                                   gpointer data, GConnectFlags flags)
    : instance_(Retain(G_OBJECT(instance))),
      id_(g_signal_connect_data(instance, signal, callback, data, nullptr, flags)) {}

SignalConnection::~SignalConnection() {
  Disconnect();
}

SignalConnection::SignalConnection(SignalConnection&& other) noexcept
    : instance_(std::move(other.instance_)), id_(std::exchange(other.id_, 0)) {}

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
  if (this != &other) {
    Disconnect();
    instance_ = std::move(other.instance_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void SignalConnection::Disconnect() {
  // GLib warns when told to disconnect an id the instance no longer has, so the id is looked up
  // first.
  if (instance_ && id_ != 0 && g_signal_handler_is_connected(instance_.get(), id_)) {
    g_signal_handler_disconnect(instance_.get(), id_);
  }
  id_ = 0;
  instance_.reset();
}

void SignalConnection::Block() const {
  if (instance_ && id_ != 0) g_signal_handler_block(instance_.get(), id_);
}

void SignalConnection::Unblock() const {
  if (instance_ && id_ != 0) g_signal_handler_unblock(instance_.get(), id_);
}

}  // namespace glib
