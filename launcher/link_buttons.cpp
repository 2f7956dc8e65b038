// The four link buttons: each click performs the channel's action for its slot.
#include "browser/address_scheme.h"
#include "launcher/enter_form.h"
#include "os/shell.h"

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
      // The address goes verbatim between single quotes; the channel table holds no address
      // with a quote, backslash or line break.
      RunScript("window.open('" + address +
                "','_blank','channelmode=1,resizable=yes,toolbar=no,menubar=no,titlebar=no,"
                "scrollbars=yes');");
      break;
    case channels::LinkKind::ShellOpen:
      platform_.shell->OpenDefault(address);
      break;
    case channels::LinkKind::LauncherNavigate:
      WebBrowser1->Navigate(address);
      break;
  }
}
