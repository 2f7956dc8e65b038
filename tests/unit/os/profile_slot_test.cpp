// The choice of a launcher's data folders over real flock(2) locks: the first free slot, a
// slot held by a running launcher passed over, a slot whose launcher was killed free again,
// and named profiles held or free. Profile names are checked by a table.
#include "os/profile_slot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "os/linux/profile_locks.h"
#include "os/profile_name.h"
#include "tests/unit/os/temp_home.h"

namespace os {
namespace {

// Takes the lock of data_dir in a child process, which is then killed with SIGKILL.
void LeaveLockOfKilledLauncher(const std::string& data_dir) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProfileLocks locks;
    const char held = locks.TryHold(data_dir) == SlotLocks::Hold::Taken ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 'y');
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(ProfileSlot, FirstSlotNoRunningLauncherHolds) {
  struct Case {
    const char* what;
    std::string name;      // the profile asked for; empty: the first free slot
    std::set<int> held;    // slots (0: the named profile) a running launcher holds
    std::set<int> killed;  // slots (0: the named profile) whose launcher was killed
    ProfileChoice::Outcome outcome;
    int slot;            // for Run: the slot chosen (0: the named profile)
    std::string folder;  // the folder name under the data and cache homes
    std::string label;
  };
  using O = ProfileChoice::Outcome;
  const std::vector<Case> cases = {
      {"all free", "", {}, {}, O::Run, 1, "vornhal", ""},
      {"first held", "", {1}, {}, O::Run, 2, "vornhal-2", "2"},
      {"first two held", "", {1, 2}, {}, O::Run, 3, "vornhal-3", "3"},
      {"first killed", "", {}, {1}, O::Run, 1, "vornhal", ""},
      {"first killed, second held", "", {2}, {1}, O::Run, 1, "vornhal", ""},
      {"first held, second killed", "", {1}, {2}, O::Run, 2, "vornhal-2", "2"},
      {"named free", "alice", {1}, {}, O::Run, 0, "vornhal-profiles/alice", "alice"},
      {"named held", "alice", {0}, {}, O::Running, 0, "vornhal-profiles/alice", "alice"},
      {"named killed", "alice", {}, {0}, O::Run, 0, "vornhal-profiles/alice", "alice"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = test_support::TempHome() + "/slots-" + std::to_string(n++);
    const std::string data_home = base + "/data";
    const std::string cache_home = base + "/cache";
    auto place = [&](int slot) {
      return slot == 0 ? NamedPlace(data_home, cache_home, c.name)
                       : SlotPlace(data_home, cache_home, slot);
    };
    for (const int slot : c.killed) LeaveLockOfKilledLauncher(place(slot).data_dir);
    // Each holder opens the lock file on its own, as another launcher's process does.
    std::vector<std::unique_ptr<ProfileLocks>> others;
    for (const int slot : c.held) {
      others.push_back(std::make_unique<ProfileLocks>());
      ASSERT_EQ(others.back()->TryHold(place(slot).data_dir), SlotLocks::Hold::Taken);
    }
    ProfileLocks mine;
    const ProfileChoice choice = ChooseProfile(c.name, data_home, cache_home, mine);
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.place.slot, c.slot);
    EXPECT_EQ(choice.place.data_dir, data_home + "/" + c.folder);
    EXPECT_EQ(choice.place.cache_dir, cache_home + "/" + c.folder);
    EXPECT_EQ(choice.place.label, c.label);
    if (c.outcome == O::Run) {
      // The chosen slot is held now: another start passes it over.
      ProfileLocks next;
      EXPECT_EQ(next.TryHold(choice.place.data_dir), SlotLocks::Hold::Busy);
    }
  }
}

// Locks answered by a table: a slot whose folder cannot hold a lock is still run on.
class TableLocks : public SlotLocks {
 public:
  explicit TableLocks(std::map<std::string, Hold> answers) : answers_(std::move(answers)) {}
  Hold TryHold(const std::string& data_dir) override {
    const auto found = answers_.find(data_dir);
    return found == answers_.end() ? Hold::Taken : found->second;
  }

 private:
  std::map<std::string, Hold> answers_;
};

TEST(ProfileSlot, AFolderWithoutLockIsRunOnAndEveryHeldSlotEndsTheSearch) {
  TableLocks unlockable({{"/d/vornhal", SlotLocks::Hold::Failed}});
  EXPECT_EQ(ChooseProfile("", "/d", "/c", unlockable).place.slot, 1);
  std::map<std::string, SlotLocks::Hold> all_busy;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    all_busy[SlotPlace("/d", "/c", slot).data_dir] = SlotLocks::Hold::Busy;
  }
  TableLocks busy(all_busy);
  EXPECT_EQ(ChooseProfile("", "/d", "/c", busy).outcome, ProfileChoice::Outcome::NoSlot);
}

TEST(ProfileName, LettersDigitsDashAndUnderscore) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"alice", true},
      {"A-b_9", true},
      {"2", true},
      {std::string(kMaxProfileNameLength, 'x'), true},
      {"", false},
      {std::string(kMaxProfileNameLength + 1, 'x'), false},
      {"a b", false},
      {"../x", false},
      {"a/b", false},
      {"a.b", false},
      {".", false},
      {"-", true},
      {"é", false},
      {"名字", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProfileName(c.name), c.valid) << c.name;
}

TEST(ProfileName, TitleCarriesTheLabel) {
  EXPECT_EQ(ProfileTitle("Vornhal", ""), "Vornhal");
  EXPECT_EQ(ProfileTitle("Vornhal", "2"), "Vornhal (2)");
  EXPECT_EQ(ProfileTitle("Vornhal", "alice"), "Vornhal (alice)");
}

}  // namespace
}  // namespace os
