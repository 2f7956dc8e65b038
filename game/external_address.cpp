#include "game/external_address.h"

#include "browser/rules/address_scheme.h"

void OpenClickedExternalAddress(fw::Application& app, os::Shell& shell,
                                const std::string& address) {
  if (browser::SchemeOf(address) == "file") return;
  if (app.AskYesNo(kExternalTitle, kExternalQuestion) != fw::BoxResult::Yes) return;
  shell.OpenDefault(address);
}
