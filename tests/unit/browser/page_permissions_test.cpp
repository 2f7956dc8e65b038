// What pages are given of what they ask the machine for.
#include "browser/rules/page_permissions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace browser {
namespace {

TEST(PagePermissions, AGamePageMayTakeThePointerAndTheScreenAndNoPageMoreThanThat) {
  using P = PagePermission;
  std::set<std::string> names;
  for (const P permission :
       {P::PointerLock, P::FullScreen, P::Geolocation, P::Notifications, P::Camera, P::Microphone,
        P::ScreenCapture, P::ClipboardRead, P::DeviceInfo, P::WebsiteData, P::MediaKeys,
        P::MediaPlugins, P::Other}) {
    const bool games_use_it = permission == P::PointerLock || permission == P::FullScreen;
    EXPECT_EQ(GrantsPermission(permission, true), games_use_it) << PermissionName(permission);
    EXPECT_FALSE(GrantsPermission(permission, false)) << PermissionName(permission);
    names.insert(std::string(PermissionName(permission)));
  }
  EXPECT_EQ(names.size(), 13u);  // every answer is traced under a name of its own
}

}  // namespace
}  // namespace browser
