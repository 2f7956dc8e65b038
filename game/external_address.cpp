#include "game/external_address.h"

#include "browser/rules/address_scheme.h"

namespace {

// The site as a player reads it: "partner.example" for "https://partner.example".
std::string SiteName(const std::string& site) {
  if (site.empty()) return kUnknownSite;
  const std::size_t separator = site.find("://");
  return separator == std::string::npos ? site : site.substr(separator + 3);
}

}  // namespace

std::string ExternalQuestion(const browser::ExternalAddress& address, const std::string& program) {
  return SiteName(address.site) + " 要用“" + program + "”打开：\n" + address.shown + "\n\n" +
         kExternalQuestion;
}

std::string NoProgramNotice(const browser::ExternalAddress& address) {
  return SiteName(address.site) + " 要打开的地址没有程序可以打开：\n" + address.shown;
}

void OpenClickedExternalAddress(fw::Application& app, os::Shell& shell,
                                const browser::ExternalAddress& address) {
  if (browser::SchemeOf(address.url) == "file") return;
  const std::string program = shell.DefaultProgramName(address.url);
  if (program.empty()) {
    app.ShowErrorBox(kExternalTitle, NoProgramNotice(address));
    return;
  }
  if (app.AskYesNo(kExternalTitle, ExternalQuestion(address, program)) != fw::BoxResult::Yes) {
    return;
  }
  shell.OpenDefault(address.url);
}
