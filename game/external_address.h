// A click in a page on an address of another program's scheme (mailto:, a messenger's contact
// address): the player is asked first, since the page may be a stranger's, and on Yes the
// desktop's handler for that scheme opens it. A file: address is never handed out this way.
#pragma once

#include <string>

#include "framework/application.h"
#include "os/shell.h"

inline constexpr const char* kExternalTitle = "提示";
inline constexpr const char* kExternalQuestion = "是否打开外部程序？";

void OpenClickedExternalAddress(fw::Application& app, os::Shell& shell, const std::string& address);
