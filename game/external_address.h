// A click in a page on an address of another program's scheme (mailto:, a messenger's contact
// address): the player is asked first, since the page may be a stranger's, and on Yes the
// desktop's handler for that scheme opens it. The question says who asks and what would happen:
// the site the click was in, the address (redacted as traces are) and the program the desktop
// would open it with. With no program for the scheme the player is told so and asked nothing.
// A file: address is never handed out this way.
#pragma once

#include <string>

#include "browser/embedded_browser.h"
#include "framework/application.h"
#include "os/shell.h"

inline constexpr const char* kExternalTitle = "提示";
inline constexpr const char* kExternalQuestion = "是否打开外部程序？";
// Standing for the site when the page did not say which document the click was in.
inline constexpr const char* kUnknownSite = "本页面";

// The question for address, to be opened by program.
std::string ExternalQuestion(const browser::ExternalAddress& address, const std::string& program);
// What the player is told when no program opens address.
std::string NoProgramNotice(const browser::ExternalAddress& address);

void OpenClickedExternalAddress(fw::Application& app, os::Shell& shell,
                                const browser::ExternalAddress& address);
