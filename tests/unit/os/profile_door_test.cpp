// The door of a running named profile over a real Unix socket and main loop: a knock brings
// the window forward once and is answered; no door, or the socket file a killed launcher left,
// is no answer, and the next launcher on the profile opens its door over that file.
#include "os/linux/profile_door.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <string>

#include "tests/unit/os/temp_home.h"

namespace os {
namespace {

// Knocks from another thread while this one runs the main loop, as the running launcher does.
ProfileDoor::KnockResult KnockWhileLooping(const std::string& path) {
  std::future<ProfileDoor::KnockResult> knock =
      std::async(std::launch::async, [&path] { return ProfileDoor::Knock(path); });
  while (knock.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    g_main_context_iteration(nullptr, FALSE);
  }
  return knock.get();
}

// A socket file as a launcher leaves it when it is killed: bound once, nobody listening.
void LeaveStaleSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

TEST(ProfileDoor, AKnockIsAnsweredOnlyByAnOpenDoor) {
  const std::string path = ProfileDoor::SocketPath("door-test");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(KnockWhileLooping(path), ProfileDoor::KnockResult::NoDoor);
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  LeaveStaleSocket(path);
  EXPECT_EQ(KnockWhileLooping(path), ProfileDoor::KnockResult::NoDoor);
  {
    int knocks = 0;
    ProfileDoor door;
    ASSERT_TRUE(door.Open(path, [&knocks] { ++knocks; }));
    EXPECT_EQ(KnockWhileLooping(path), ProfileDoor::KnockResult::Answered);
    EXPECT_EQ(knocks, 1);
    EXPECT_EQ(KnockWhileLooping(path), ProfileDoor::KnockResult::Answered);
    EXPECT_EQ(knocks, 2);
  }
  // A door that closed leaves nothing to knock on.
  EXPECT_EQ(KnockWhileLooping(path), ProfileDoor::KnockResult::NoDoor);
  EXPECT_TRUE(ProfileDoor::SocketPath(std::string(200, 'x')).empty());
}

}  // namespace
}  // namespace os
