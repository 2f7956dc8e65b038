// TGraphicControl1: a windowless push button drawn from three bitmaps. SkinNormal at rest,
// SkinOver under the pointer, SkinDown while the left button is held on it; a left release
// within the normal bitmap's area (edges inclusive) clicks.
#pragma once

#include <string>

#include "framework/bitmap.h"
#include "framework/controls.h"

class TGraphicControl1 : public fw::GraphicControl {
 public:
  TGraphicControl1(fw::Control& parent, std::string name);
  ~TGraphicControl1() override = default;

  // A null bitmap is ignored; otherwise its picture is copied into the control's own bitmap.
  void SetSkinNormal(const fw::Bitmap* bitmap);
  void SetSkinOver(const fw::Bitmap* bitmap);
  void SetSkinDown(const fw::Bitmap* bitmap);
  const fw::Bitmap& SkinNormal() const { return skin_normal_; }
  const fw::Bitmap& SkinOver() const { return skin_over_; }
  const fw::Bitmap& SkinDown() const { return skin_down_; }
  // Sets the inherited OnClick, which this control raises itself on a left release.
  void SetOnClick(fw::NotifyEvent handler) { OnClick = std::move(handler); }

  // Draws the bitmap at the control's top-left corner at once, outside the paint cycle.
  void drawBmp(const fw::Bitmap& bitmap);

 protected:
  void Paint() override;

 private:
  void GlyphChanged();
  void Button1MouseEnter();
  void Button1MouseLeave();
  void Button1MouseDown(fw::MouseButton button);
  void Button1MouseUp(fw::MouseButton button, int x, int y);

  fw::Bitmap skin_normal_;
  fw::Bitmap skin_over_;
  fw::Bitmap skin_down_;
};
