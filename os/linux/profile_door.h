// The door of a running named profile: a Unix socket in the user's runtime folder
// ($XDG_RUNTIME_DIR/vornhal/NAME.sock, private to the user), opened only by the launcher that
// holds the profile's lock. A second start of the profile knocks ("raise") instead of opening a
// second engine on the same folders; the running launcher brings its window to the front and
// answers "ok".
#pragma once

#include <functional>
#include <string>

#include "glib/source_id.h"

namespace os {

class ProfileDoor {
 public:
  ProfileDoor() = default;
  ProfileDoor(const ProfileDoor&) = delete;
  ProfileDoor& operator=(const ProfileDoor&) = delete;
  ~ProfileDoor();

  // The socket of the named profile; empty when the path would not fit a socket address.
  static std::string SocketPath(const std::string& name);

  // Listens at path; each knock runs on_knock on the main loop. Call while holding the
  // profile's lock: a socket file left there by a launcher that ended is replaced.
  bool Open(const std::string& path, std::function<void()> on_knock);

  enum class KnockResult {
    Answered,  // the launcher came to the front
    NoDoor,    // nothing listens at path (the launcher is starting or has ended)
    Silent     // the launcher took the knock but did not answer in time
  };
  // Asks the launcher at path to come to the front.
  static KnockResult Knock(const std::string& path);

 private:
  void Answer();

  int fd_ = -1;
  std::string path_;
  std::function<void()> on_knock_;
  glib::SourceId watch_;
};

}  // namespace os
