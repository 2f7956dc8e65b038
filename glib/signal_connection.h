// Signal handlers connected for the lifetime of an owner: disconnected before the C++ object
// that receives the callbacks goes away.
#pragma once

#include <glib-object.h>

#include <utility>
#include <vector>

#include "glib/owned.h"

namespace glib {

// One handler on one instance. The instance is kept alive so the handler id stays valid.
class SignalConnection {
 public:
  SignalConnection() = default;
  // Connects callback to the instance's signal; data is passed as the last argument.
  SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data,
                   GConnectFlags flags = GConnectFlags(0));
  ~SignalConnection();
  SignalConnection(SignalConnection&& other) noexcept;
  SignalConnection& operator=(SignalConnection&& other) noexcept;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  // Safe inside the handler itself and after the instance dropped its handlers (a destroyed
  // widget does).
  void Disconnect();
  gpointer Instance() const { return instance_.get(); }
  void Block() const;
  void Unblock() const;

 private:
  GObjectPtr<GObject> instance_;
  gulong id_ = 0;
};

// The handlers one owner connected, on any number of instances; all go together.
class SignalConnections {
 public:
  template <class Instance>
  void Connect(Instance* instance, const char* signal, GCallback callback, gpointer data,
               GConnectFlags flags = GConnectFlags(0)) {
    connections_.emplace_back(static_cast<gpointer>(instance), signal, callback, data, flags);
  }

  void DisconnectAll() { connections_.clear(); }

  // Runs fn with every handler on instance blocked (to set a state without echoing it back).
  template <class Instance, class Fn>
  void Blocked(Instance* instance, Fn&& fn) {
    const gpointer object = instance;
    for (const SignalConnection& connection : connections_) {
      if (connection.Instance() == object) connection.Block();
    }
    std::forward<Fn>(fn)();
    for (const SignalConnection& connection : connections_) {
      if (connection.Instance() == object) connection.Unblock();
    }
  }

 private:
  std::vector<SignalConnection> connections_;
};

}  // namespace glib
