/*
 * Maps slots and names to folders, then picks a profile by trying its lock. The lock is taken
 * during the choice itself, so the SlotLocks object must outlive the use of the chosen folders.
 */
#include "os/profile_slot.h"

namespace os {

namespace {

constexpr const char* kProgramFolder = "vornhal";
constexpr const char* kProfilesFolder = "vornhal-profiles";

std::string Join(const std::string& base, const std::string& name) {
  // An empty base gives the bare name, and a trailing slash is not doubled.
  if (base.empty() || base.back() == '/') return base + name;
  return base + "/" + name;
}

}  // namespace

ProfilePlace SlotPlace(const std::string& data_home, const std::string& cache_home, int slot) {
  ProfilePlace place;
  place.slot = slot;
  // Slot 1 gives "vornhal" and no label; slot 2 gives "vornhal-2" and the label "2".
  const std::string folder = slot == 1 ? std::string(kProgramFolder)
                                       : kProgramFolder + std::string("-") + std::to_string(slot);
  place.data_dir = Join(data_home, folder);
  place.cache_dir = Join(cache_home, folder);
  if (slot != 1) place.label = std::to_string(slot);
  return place;
}

ProfilePlace NamedPlace(const std::string& data_home, const std::string& cache_home,
                        const std::string& name) {
  ProfilePlace place;
  place.name = name;
  // The separate parent folder keeps a profile named "2" apart from slot 2.
  place.data_dir = Join(Join(data_home, kProfilesFolder), name);
  place.cache_dir = Join(Join(cache_home, kProfilesFolder), name);
  place.label = name;
  return place;
}

ProfileChoice ChooseProfile(const std::string& name, const std::string& data_home,
                            const std::string& cache_home, SlotLocks& locks) {
  ProfileChoice choice;
  if (!name.empty()) {
    choice.place = NamedPlace(data_home, cache_home, name);
    // Only Busy hands over; Failed runs on the folder without a lock.
    choice.outcome = locks.TryHold(choice.place.data_dir) == SlotLocks::Hold::Busy
                         ? ProfileChoice::Outcome::Running
                         : ProfileChoice::Outcome::Run;
    return choice;
  }
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    ProfilePlace place = SlotPlace(data_home, cache_home, slot);
    // A successful TryHold already holds the slot, so the search stops here: with slot 1 busy and
    // slot 2 free, slot 2 is returned locked.
    if (locks.TryHold(place.data_dir) != SlotLocks::Hold::Busy) {
      choice.outcome = ProfileChoice::Outcome::Run;
      choice.place = std::move(place);
      return choice;
    }
  }
  // Every slot was busy: outcome is still its default NoSlot and place is blank.
  return choice;
}

}  // namespace os
