/*
 * Decides which permissions a page gets and names each for messages. Both functions depend on
 * their arguments alone, so the caller has to know whether the page is the game's.
 */
#include "browser/rules/page_permissions.h"

namespace browser {

bool GrantsPermission(PagePermission permission, bool game_page) {
  // A permission not listed here is refused even to the game page, so a newly added one stays
  // denied until it is named.
  return game_page &&
         (permission == PagePermission::PointerLock || permission == PagePermission::FullScreen);
}

std::string_view PermissionName(PagePermission permission) {
  switch (permission) {
    case PagePermission::PointerLock:
      return "pointer lock";
    case PagePermission::FullScreen:
      return "full screen";
    case PagePermission::Geolocation:
      return "geolocation";
    case PagePermission::Notifications:
      return "notifications";
    case PagePermission::Camera:
      return "camera";
    case PagePermission::Microphone:
      return "microphone";
    case PagePermission::ScreenCapture:
      return "screen capture";
    case PagePermission::ClipboardRead:
      return "clipboard reading";
    case PagePermission::DeviceInfo:
      return "device information";
    case PagePermission::WebsiteData:
      return "website data access";
    case PagePermission::MediaKeys:
      return "media keys";
    case PagePermission::MediaPlugins:
      return "media plug-in installation";
    // Without a default label, a compiler that checks enum switches can report a permission that
    // has no name yet.
    case PagePermission::Other:
      break;
  }
  return "other";
}

}  // namespace browser
