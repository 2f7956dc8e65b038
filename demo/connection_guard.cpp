#include "demo/connection_guard.h"

#include <iterator>

namespace demo {

namespace {

// Ends both directions: the server reads the end of the stream and closes the connection.
void Close(GSocket* socket) {
  g_socket_shutdown(socket, TRUE, TRUE, nullptr);
}

}  // namespace

ConnectionGuard::ConnectionGuard(SoupServer* server, ConnectionLimits limits) : limits_(limits) {
  signals_.Connect(server, "request-started", G_CALLBACK(OnStarted), this);
  signals_.Connect(server, "request-read", G_CALLBACK(OnRead), this);
  signals_.Connect(server, "request-finished", G_CALLBACK(OnFinished), this);
}

void ConnectionGuard::Prune() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    it = g_socket_is_closed(it->second.socket.get()) ? connections_.erase(it) : std::next(it);
  }
}

void ConnectionGuard::Arm(Connection& connection) {
  connection.deadline.Set(g_timeout_add(static_cast<guint>(limits_.head_timeout.count()),
                                        &ConnectionGuard::OnDeadline, &connection));
}

// A new connection, as soon as it is accepted, or the next request of a kept-alive one, as
// soon as its first bytes come.
void ConnectionGuard::OnStarted(SoupServer*, SoupServerMessage* msg, gpointer self) {
  auto* guard = static_cast<ConnectionGuard*>(self);
  GSocket* socket = soup_server_message_get_socket(msg);
  if (socket == nullptr) return;
  auto found = guard->connections_.find(socket);
  if (found == guard->connections_.end()) {
    guard->Prune();
    if (guard->connections_.size() >= guard->limits_.max_connections) {
      Close(socket);
      return;
    }
    found = guard->connections_.try_emplace(socket, guard, glib::Retain(socket)).first;
  }
  guard->Arm(found->second);
}

void ConnectionGuard::OnRead(SoupServer*, SoupServerMessage* msg, gpointer self) {
  auto* guard = static_cast<ConnectionGuard*>(self);
  const auto found = guard->connections_.find(soup_server_message_get_socket(msg));
  if (found != guard->connections_.end()) found->second.deadline.Remove();
}

// Answered: a connection kept alive has as long again to send its next request.
void ConnectionGuard::OnFinished(SoupServer*, SoupServerMessage* msg, gpointer self) {
  auto* guard = static_cast<ConnectionGuard*>(self);
  const auto found = guard->connections_.find(soup_server_message_get_socket(msg));
  if (found == guard->connections_.end()) return;
  if (g_socket_is_closed(found->second.socket.get())) {
    guard->connections_.erase(found);
  } else {
    guard->Arm(found->second);
  }
}

gboolean ConnectionGuard::OnDeadline(gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  connection->deadline.Forget();
  GSocket* const socket = connection->socket.get();
  Close(socket);
  // The entry (and the reference it holds) goes last: nothing of it is used after.
  connection->guard->connections_.erase(socket);
  return G_SOURCE_REMOVE;
}

}  // namespace demo
