// Profiles held by flock(2) on the file "launcher.lock" in their data folder. The kernel drops
// the lock when the holding process ends, however it ends, so no stale lock outlives a crash.
// The lock file is closed on exec: the engine's helper processes never hold it.
#pragma once

#include <string>

#include "os/profile_slot.h"

namespace os {

class ProfileLocks : public SlotLocks {
 public:
  ProfileLocks() = default;
  ProfileLocks(const ProfileLocks&) = delete;
  ProfileLocks& operator=(const ProfileLocks&) = delete;
  // Lets go of the profile held.
  ~ProfileLocks() override;

  // Makes the data folder (0700) when it is missing. A profile taken is held until this object
  // goes; a further TryHold lets go of it first.
  Hold TryHold(const std::string& data_dir) override;

  static std::string LockFile(const std::string& data_dir);

 private:
  int held_fd_ = -1;
};

}  // namespace os
