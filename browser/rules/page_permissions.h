// What a page may have of what it asks the player's machine for. A game's page may take the
// pointer (pointer lock) and the whole screen, as games do; nothing else is given to any page:
// the program shows partner and game pages with third-party content and has no way to ask the
// player who is asking.
#pragma once

#include <string_view>

namespace browser {

enum class PagePermission {
  PointerLock,
  FullScreen,
  Geolocation,
  Notifications,
  Camera,
  Microphone,
  ScreenCapture,
  ClipboardRead,
  DeviceInfo,    // the names of cameras and microphones
  WebsiteData,   // a frame's storage access to its own site's data
  MediaKeys,     // protected media playback
  MediaPlugins,  // installing missing media plug-ins
  Other,         // anything the engine adds later
};

// Whether the page is given what it asks for; game_page: the page of the game window.
bool GrantsPermission(PagePermission permission, bool game_page);

// The permission's name in traces.
std::string_view PermissionName(PagePermission permission);

}  // namespace browser
