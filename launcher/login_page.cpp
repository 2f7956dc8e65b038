// Opening the channel's login page, with the machine identifier for the channel that asks.
#include "channels/machine_id.h"
#include "launcher/enter_form.h"
#include "os/profile_name.h"

// Runs from FormCreate, and again from ReloadLostPage when there is nothing to reload. A channel
// without a table row returns before any navigation, even if an override address is set.
void TForm1::OpenLoginPage() {
  if (ChannelId == 0) {
    WebBrowser1->Navigate("about:blank");
    Edit1.Show();
    Button1.Show();
    return;
  }
  const channels::ChannelRow* row = channels::FindChannelRow(ChannelId);
  if (!row) return;
  const std::string login_page = platform_.login_page_override.empty()
                                     ? std::string(row->LoginPage)
                                     : platform_.login_page_override;
  if (row->LoginPageKind == channels::LoginPageKind::FixedAddress) {
    WebBrowser1->Navigate(login_page);
  } else {
    // The identifier is joined on without a separator, so the address, override included, has to
    // end exactly where it belongs.
    WebBrowser1->Navigate(login_page + channels::GetMachineId(*platform_.netbios));
  }
  if (!row->LauncherCaption.empty())
    SetCaption(os::ProfileTitle(std::string(row->LauncherCaption), platform_.profile_label));
}

std::string TForm1::GetOneMac(std::uint8_t lana) {
  return channels::GetOneMac(*platform_.netbios, lana);
}
