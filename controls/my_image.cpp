/*
 * Draws one of three bitmaps straight onto the control as pointer events arrive, and draws the
 * normal one on every paint. No hover or pressed state is stored: each handler picks its skin from
 * the event alone. The mouse-up handler also decides whether the release is a click and raises
 * OnClick itself.
 */
#include "controls/my_image.h"

TGraphicControl1::TGraphicControl1(fw::Control& parent, std::string name)
    : fw::GraphicControl(parent, std::move(name)) {
  SetBounds(0, 0, 50, 50);
  // Only the normal skin is watched, because Paint draws no other; a new over or down skin appears
  // at the next pointer event that draws it.
  skin_normal_.OnChange = [this] { GlyphChanged(); };
  OnMouseEnter = [this](fw::Control&) { Button1MouseEnter(); };
  OnMouseLeave = [this](fw::Control&) { Button1MouseLeave(); };
  OnMouseDown = [this](fw::Control&, fw::MouseButton button, fw::ShiftState, int, int) {
    Button1MouseDown(button);
  };
  OnMouseUp = [this](fw::Control&, fw::MouseButton button, fw::ShiftState, int x, int y) {
    Button1MouseUp(button, x, y);
  };
}

void TGraphicControl1::SetSkinNormal(const fw::Bitmap* bitmap) {
  if (bitmap) skin_normal_.Assign(*bitmap);
}

void TGraphicControl1::SetSkinOver(const fw::Bitmap* bitmap) {
  if (bitmap) skin_over_.Assign(*bitmap);
}

void TGraphicControl1::SetSkinDown(const fw::Bitmap* bitmap) {
  if (bitmap) skin_down_.Assign(*bitmap);
}

void TGraphicControl1::drawBmp(const fw::Bitmap& bitmap) {
  CanvasDraw(0, 0, bitmap);
}

void TGraphicControl1::Paint() {
  drawBmp(skin_normal_);
}

void TGraphicControl1::GlyphChanged() {
  Invalidate();
}

void TGraphicControl1::Button1MouseEnter() {
  drawBmp(skin_over_);
}

void TGraphicControl1::Button1MouseLeave() {
  drawBmp(skin_normal_);
}

void TGraphicControl1::Button1MouseDown(fw::MouseButton button) {
  if (button == fw::MouseButton::Left) drawBmp(skin_down_);
}

void TGraphicControl1::Button1MouseUp(fw::MouseButton button, int x, int y) {
  // Drawn before the click handler runs, so the button no longer looks pressed while a slow
  // handler works.
  drawBmp(skin_over_);
  // The click area is the normal bitmap's, edges inclusive (x == width still clicks).
  if (button == fw::MouseButton::Left && OnClick && x >= 0 && x <= skin_normal_.Width() && y >= 0 &&
      y <= skin_normal_.Height()) {
    OnClick(*this);
  }
}
