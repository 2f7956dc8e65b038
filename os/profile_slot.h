// Which data folders a starting launcher uses. Every running launcher has folders of its own:
// two engines on one web data folder overwrite each other's logins and saves. A start without a
// profile name takes the first free slot: slot 1 is the program's folders as they have always
// been ($XDG_DATA_HOME/vornhal, $XDG_CACHE_HOME/vornhal), slot N the folders "vornhal-N" beside
// them, so launchers started in the same order find their accounts again. A named profile has
// the folders "vornhal-profiles/NAME"; when its launcher already runs, the start hands over to
// it. A slot is held by a lock on a file in its data folder (see SlotLocks).
#pragma once

#include <string>

namespace os {

// The folders of one profile and the label its windows carry (empty for slot 1).
struct ProfilePlace {
  int slot = 0;      // 1, 2, ... for the unnamed slots, 0 for a named profile
  std::string name;  // the named profile's name, empty for a slot
  std::string data_dir;
  std::string cache_dir;
  std::string label;
};

// The locks that hold profiles. A lock ends with the process that holds it, whichever way the
// process ends, so a launcher that was killed leaves no profile held.
class SlotLocks {
 public:
  enum class Hold {
    Taken,  // this process holds the profile now
    Busy,   // another running process holds it
    Failed  // there is no lock to take (the folder cannot be made or written)
  };
  virtual ~SlotLocks() = default;
  virtual Hold TryHold(const std::string& data_dir) = 0;
};

// The most unnamed slots tried before giving up.
constexpr int kMaxSlots = 32;

ProfilePlace SlotPlace(const std::string& data_home, const std::string& cache_home, int slot);
ProfilePlace NamedPlace(const std::string& data_home, const std::string& cache_home,
                        const std::string& name);

struct ProfileChoice {
  enum class Outcome {
    Run,      // run on place
    Running,  // the named profile place is in use: hand over to its launcher
    NoSlot    // every slot is in use
  };
  Outcome outcome = Outcome::NoSlot;
  ProfilePlace place;
};

// name empty: the first slot that is free (or that has no lock to take: a folder that cannot be
// written is said to the player later, and two launchers cannot harm it). Otherwise the named
// profile.
ProfileChoice ChooseProfile(const std::string& name, const std::string& data_home,
                            const std::string& cache_home, SlotLocks& locks);

}  // namespace os
