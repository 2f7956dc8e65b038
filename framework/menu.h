// Popup menus, their items and the tray icon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/control.h"

namespace fw {

class PopupMenu;

class MenuItem {
 public:
  MenuItem(PopupMenu& menu, std::string name, std::string caption, std::string shortcut = "");
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& ShortCut() const { return shortcut_; }

  NotifyEvent OnClick;

 private:
  PopupMenu& menu_;
  std::string name_;
  std::string caption_;
  std::string shortcut_;
  bool visible_ = true;
};

class PopupMenu : public Control {
 public:
  PopupMenu(Control& owner, std::string name);
  // Opens the menu with its top-left corner at a screen point.
  void Popup(int x, int y);
  const std::vector<MenuItem*>& Items() const { return items_; }
  // The user chose the visible entry at this index (among the visible entries).
  void NotifyChosen(std::size_t visible_index);

 private:
  friend class MenuItem;
  void Add(MenuItem& item);
  void Publish();
  std::vector<MenuItem*> items_;
};

class TrayIcon : public Control {
 public:
  TrayIcon(Control& owner, std::string name);
  void SetIcon(const Bitmap& icon);
  void SetPopupMenu(PopupMenu* menu) { popup_menu_ = menu; }
  PopupMenu* GetPopupMenu() const { return popup_menu_; }
  // Right click on the icon: the backend opens the menu at the pointer.
  void NotifyMenuRequest(int x, int y);
  // An entry of the menu was chosen where the desktop draws the tray's menu itself: the
  // visible entry at this index.
  void NotifyMenuChosen(std::size_t visible_index);
  // Picks the tray the icon goes to when it is shown in this turn of the main loop, from what
  // the desktop offers now; false on a desktop without any.
  bool ChooseTray() { return Peer().ChooseTray(); }
  // The tray that showed the icon went away and no other took it.
  void NotifyTrayLost();

  NotifyEvent OnTrayLost;

 private:
  PopupMenu* popup_menu_ = nullptr;
};

}  // namespace fw
