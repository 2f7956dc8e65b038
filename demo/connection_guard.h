// Keeps the demo server's connections few and moving: at most a handful at once (a further one
// is closed as soon as it is accepted), and each must send its request head within a few
// seconds of connecting or of its last answer (an idle kept-alive connection included), or it
// is closed. A page cannot hold the program's descriptors with unfinished requests.
#pragma once

#include <libsoup/soup.h>

#include <map>
#include <utility>

#include "demo/demo_server.h"
#include "glib/owned.h"
#include "glib/signal_connection.h"
#include "glib/source_id.h"

namespace demo {

class ConnectionGuard {
 public:
  ConnectionGuard(SoupServer* server, ConnectionLimits limits);
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

 private:
  struct Connection {
    Connection(ConnectionGuard* owner, glib::GObjectPtr<GSocket> held)
        : guard(owner), socket(std::move(held)) {}
    ConnectionGuard* guard;
    glib::GObjectPtr<GSocket> socket;
    glib::SourceId deadline;
  };
  static void OnStarted(SoupServer* server, SoupServerMessage* msg, gpointer self);
  static void OnRead(SoupServer* server, SoupServerMessage* msg, gpointer self);
  static void OnFinished(SoupServer* server, SoupServerMessage* msg, gpointer self);
  static gboolean OnDeadline(gpointer connection);
  // Forgets the connections the server has closed.
  void Prune();
  void Arm(Connection& connection);

  ConnectionLimits limits_;
  // By socket; entries never move, so a deadline may point at its own.
  std::map<GSocket*, Connection> connections_;
  glib::SignalConnections signals_;  // last member: disconnected first
};

}  // namespace demo
