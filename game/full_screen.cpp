// The game page alone on the whole screen, as the page asks (a game's full-screen button), and
// back to the window as it was when the page (or Esc) ends it.
#include "game/game_form.h"

namespace {

// The form's frame around the title bar and the page.
constexpr int kFramePadding = 2;

}  // namespace

void TForm2::WebBrowser1FullScreenChange(bool full_screen) {
  if (full_screen == FullScreen()) return;
  if (full_screen) {
    bounds_before_full_screen_ = Bounds();
    Panel1.Hide();
    SetPadding(0);
    SetFullScreen(true);
  } else {
    SetFullScreen(false);
    SetPadding(kFramePadding);
    Panel1.Show();
    // The place and size from before: maximised or not, as the window was.
    const fw::Rect& before = bounds_before_full_screen_;
    SetBounds(before.left, before.top, before.width, before.height);
  }
  FitBrowser();
}
