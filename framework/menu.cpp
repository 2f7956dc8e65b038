/*
 * Keeps menu entries as items that register themselves with their menu, which resends the complete
 * list to its peer whenever an item is added or changed. A choice comes back as an index among the
 * visible entries, and NotifyChosen maps it to an item. A tray icon borrows a menu and passes
 * requests and choices on to it.
 */
#include "framework/menu.h"

#include "framework/application.h"
#include "framework/backend.h"

namespace fw {

MenuItem::MenuItem(PopupMenu& menu, std::string name, std::string caption, std::string shortcut)
    : menu_(menu),
      name_(std::move(name)),
      caption_(std::move(caption)),
      shortcut_(std::move(shortcut)) {
  // Adding publishes at once and reads the caption, shortcut and visibility, so these must be set
  // by now.
  menu_.Add(*this);
}

void MenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  menu_.Publish();
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  menu_.Publish();
}

PopupMenu::PopupMenu(Control& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::PopupMenu) {
  Control::SetVisible(false);
}

void PopupMenu::Add(MenuItem& item) {
  items_.push_back(&item);
  Publish();
}

void PopupMenu::Publish() {
  std::vector<MenuEntry> entries;
  for (const MenuItem* item : items_) {
    // Hidden items are sent too, with their flag, so the peer can leave them out.
    entries.push_back(MenuEntry{item->Caption(), item->ShortCut(), item->Visible()});
  }
  Peer().SetMenuEntries(entries);
}

void PopupMenu::Popup(int x, int y) {
  Peer().Popup(x, y);
}

void PopupMenu::NotifyChosen(std::size_t visible_index) {
  if (App().Busy()) return;  // input is held back while the program is busy
  std::size_t seen = 0;
  for (MenuItem* item : items_) {
    if (!item->Visible()) continue;
    // With A visible, B hidden and C visible, index 1 skips B and reaches C; an index past the
    // last visible entry does nothing.
    if (seen++ == visible_index) {
      if (item->OnClick) Guard([&] { item->OnClick(*this); });
      return;
    }
  }
}

std::unique_ptr<ControlPeer> Backend::CreateTrayIconPeer(TrayIcon& tray) {
  return CreatePeer(tray, ControlKind::TrayIcon);
}

TrayIcon::TrayIcon(Control& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::TrayIcon, std::make_unique<ControlPeer>()) {
  // The backend's tray peer reports the icon's own events to it, so it is made for a TrayIcon.
  AttachPeer(App().GetBackend().CreateTrayIconPeer(*this));
  Control::SetVisible(false);
}

void TrayIcon::SetIcon(const Bitmap& icon) {
  Peer().SetPicture(icon, false);
}

void TrayIcon::NotifyMenuRequest(int x, int y) {
  if (App().Busy()) return;
  if (popup_menu_) popup_menu_->Popup(x, y);
}

void TrayIcon::NotifyMenuChosen(std::size_t visible_index) {
  // NotifyChosen makes the busy check for this path.
  if (popup_menu_) popup_menu_->NotifyChosen(visible_index);
}

void TrayIcon::NotifyTrayLost() {
  if (OnTrayLost) Guard([&] { OnTrayLost(*this); });
}

}  // namespace fw
