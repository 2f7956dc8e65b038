/*
 * Setters keep the value here and pass it to the peer.
 */
#include "framework/controls.h"

namespace fw {

void Image::SetPicture(const Bitmap& picture, bool stretch) {
  picture_ = picture;
  Peer().SetPicture(picture_, stretch);
}

void CheckBox::SetChecked(bool checked) {
  checked_ = checked;
  Peer().SetChecked(checked);
}

// The change comes from the peer, so nothing is sent back to it.
void CheckBox::NotifyToggled(bool checked) {
  checked_ = checked;
  NotifyClick();
}

void ListBox::AddItem(const std::string& text) {
  items_.push_back(text);
  Peer().AddItem(text);
}

}  // namespace fw
