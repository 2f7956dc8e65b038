// The program's identity towards the desktop: the reverse-DNS application id that names its
// installed menu entry, metainfo and icons, and the window class the desktop groups its
// windows by. The desktop link the program writes and any installed menu entry carry the
// same class (StartupWMClass), so the taskbar shows the program's own icon for its windows.
#pragma once

namespace os {

inline constexpr const char* kApplicationId = "org.vornhal.Launcher";
// The WM_CLASS class of every window, and the Wayland app id.
inline constexpr const char* kWindowClass = "org.vornhal.Launcher";
// The icon name in the icon theme (share/icons/hicolor/<size>/apps/<name>.png).
inline constexpr const char* kIconName = "org.vornhal.Launcher";

}  // namespace os
