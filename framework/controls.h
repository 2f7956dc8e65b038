// The standard controls: panels, labels, pictures, edit box, push button, check box, list box.
#pragma once

#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/control.h"

namespace fw {

class Panel : public Control {
 public:
  Panel(Control& parent, std::string name) : Control(parent, std::move(name), ControlKind::Panel) {}
};

class Label : public Control {
 public:
  Label(Control& parent, std::string name) : Control(parent, std::move(name), ControlKind::Label) {}
  // Wraps the caption at word boundaries within the label's width.
  void SetWordWrap(bool wrap) {
    word_wrap_ = wrap;
    Peer().SetWordWrap(wrap);
  }
  bool WordWrap() const { return word_wrap_; }

 private:
  bool word_wrap_ = false;
};

// A picture control (TImage).
class Image : public Control {
 public:
  Image(Control& parent, std::string name) : Control(parent, std::move(name), ControlKind::Image) {}
  void SetPicture(const Bitmap& picture, bool stretch = false);
  const Bitmap& Picture() const { return picture_; }

 private:
  Bitmap picture_;
};

class Edit : public Control {
 public:
  Edit(Control& parent, std::string name) : Control(parent, std::move(name), ControlKind::Edit) {}
};

class Button : public Control {
 public:
  Button(Control& parent, std::string name)
      : Control(parent, std::move(name), ControlKind::Button) {}
};

class CheckBox : public Control {
 public:
  CheckBox(Control& parent, std::string name)
      : Control(parent, std::move(name), ControlKind::CheckBox) {}
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // The user toggled the box.
  void NotifyToggled(bool checked);

 private:
  bool checked_ = false;
};

class ListBox : public Control {
 public:
  ListBox(Control& parent, std::string name)
      : Control(parent, std::move(name), ControlKind::ListBox) {}
  void AddItem(const std::string& text);
  const std::vector<std::string>& Items() const { return items_; }
  // The height of each row in pixels (0: the backend's own).
  void SetItemHeight(int height) {
    item_height_ = height;
    Peer().SetItemHeight(height);
  }
  int ItemHeight() const { return item_height_; }

 private:
  std::vector<std::string> items_;
  int item_height_ = 0;
};

// A windowless control painting on its parent's surface (TGraphicControl).
class GraphicControl : public Control {
 public:
  GraphicControl(Control& parent, std::string name)
      : Control(parent, std::move(name), ControlKind::GraphicControl) {}

  // Canvas drawing: puts the bitmap on the screen at once, outside the paint cycle.
  void CanvasDraw(int x, int y, const Bitmap& bitmap) { Peer().DrawBitmap(x, y, bitmap); }
};

}  // namespace fw
