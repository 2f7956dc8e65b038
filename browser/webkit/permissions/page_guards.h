// What every view of the program holds its pages to beyond the engine's own rules, in one
// place: dialogs (ScriptDialogs), print() (PrintBlocker), pings (PingRemover), the frames refused
// for their certificates (FrameCertificates). Who keeps the screen or the pointer is the
// main windows' ScreenWatch.
#pragma once

#include <webkit2/webkit2.h>

#include "browser/webkit/page_end/frame_certificates.h"
#include "browser/webkit/permissions/ping_remover.h"
#include "browser/webkit/permissions/print_blocker.h"
#include "browser/webkit/permissions/script_dialogs.h"

namespace browser {

class PageGuards {
 public:
  explicit PageGuards(WebKitWebView* view);
  PageGuards(const PageGuards&) = delete;
  PageGuards& operator=(const PageGuards&) = delete;

 private:
  ScriptDialogs dialogs_;
  PrintBlocker print_;
  PingRemover pings_;
  FrameCertificates certificates_;
};

}  // namespace browser
