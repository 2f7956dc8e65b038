// The four link buttons: each click performs the channel's action for its slot.
#include "browser/rules/address_scheme.h"
#include "launcher/enter_form.h"
#include "os/shell.h"

namespace {

// The window features of the links that open a browser window.
constexpr const char* kScriptOpenFeatures =
    "channelmode=1,resizable=yes,toolbar=no,menubar=no,titlebar=no,scrollbars=yes";

}  // namespace

void TForm1::RunLinkAction(channels::LinkSlot slot) {
  const channels::ChannelRow* row = channels::FindChannelRow(ChannelId);
  if (!row) return;
  const channels::LinkAction& action = row->Link(slot);
  const std::string& override_address = platform_.link_overrides[static_cast<std::size_t>(slot)];
  const std::string address =
      override_address.empty() ? std::string(action.Address) : override_address;
  // No window of the program shows an address of another program's scheme (a messenger's
  // contact address): it goes to the desktop's handler for that scheme, whatever the kind.
  if (!browser::ShownByBrowser(address)) {
    platform_.shell->OpenDefault(address);
    return;
  }
  switch (action.Kind) {
    case channels::LinkKind::ScriptOpen:
      // The window the page's window.open would give, opened by the browser itself: a page may
      // refuse or replace window.open, and a page's windows open only on the player's own
      // click in it.
      WebBrowser1->OpenWindow(address, kScriptOpenFeatures);
      break;
    case channels::LinkKind::ShellOpen:
      platform_.shell->OpenDefault(address);
      break;
    case channels::LinkKind::LauncherNavigate:
      WebBrowser1->Navigate(address);
      break;
  }
}
