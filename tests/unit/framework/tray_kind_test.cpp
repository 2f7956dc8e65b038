#include "framework/gtk/tray/tray_kind.h"

#include <gtest/gtest.h>

namespace {

using fw::gtk::ChooseTrayKind;
using fw::gtk::TrayHosts;
using fw::gtk::TrayKind;

TEST(TrayKindTest, OneKindFromWhatTheDesktopOffers) {
  struct Case {
    bool watcher;
    bool host;
    bool xembed;
    TrayKind expected;
  } cases[] = {
      {false, false, false, TrayKind::None},
      {true, false, false, TrayKind::None},  // a watcher alone shows nothing
      {false, true, false, TrayKind::None},  // a host without a watcher cannot be reached
      {true, true, false, TrayKind::StatusNotifier},
      {false, false, true, TrayKind::XEmbed},
      {true, false, true, TrayKind::XEmbed},         // watcher without host, XEmbed tray: XEmbed
      {true, true, true, TrayKind::StatusNotifier},  // both: the StatusNotifier item only
      {false, true, true, TrayKind::XEmbed},
  };
  for (const Case& c : cases) {
    TrayHosts hosts;
    hosts.watcher_owned = c.watcher;
    hosts.host_registered = c.host;
    hosts.xembed_manager = c.xembed;
    EXPECT_EQ(ChooseTrayKind(hosts), c.expected)
        << "watcher " << c.watcher << " host " << c.host << " xembed " << c.xembed;
  }
}

}  // namespace
