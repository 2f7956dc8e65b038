/*
 * Each click ends in at most one dialog, and only a Yes to the question reaches the shell.
 */
#include "game/external_address.h"

#include "browser/rules/address_scheme.h"
#include "browser/rules/site_name.h"

namespace {

// The site as a player reads it, or words for none.
std::string AskingSite(const std::string& site) {
  const std::string name = browser::SiteName(site);
  return name.empty() ? kUnknownSite : name;
}

}  // namespace

std::string ExternalQuestion(const browser::ExternalAddress& address, const std::string& program) {
  // With an empty site name and program "Mail", the first line reads 本页面 要用“Mail”打开：, then the
  // address, a blank line and the closing question.
  return AskingSite(address.site) + " 要用“" + program + "”打开：\n" + address.shown + "\n\n" +
         kExternalQuestion;
}

std::string NoProgramNotice(const browser::ExternalAddress& address) {
  return AskingSite(address.site) + " 要打开的地址没有程序可以打开：\n" + address.shown;
}

void OpenClickedExternalAddress(fw::Application& app, os::Shell& shell,
                                const browser::ExternalAddress& address) {
  // Tested before the program lookup, so a file: address ends silently, without even the notice.
  if (browser::SchemeOf(address.url) == "file") return;
  const std::string program = shell.DefaultProgramName(address.url);
  if (program.empty()) {
    app.ShowErrorBox(kExternalTitle, NoProgramNotice(address));
    return;
  }
  if (app.AskYesNo(kExternalTitle, ExternalQuestion(address, program)) != fw::BoxResult::Yes) {
    return;
  }
  // Opens `url`, the string the lookup used; the dialogs print only `shown`.
  shell.OpenDefault(address.url);
}
