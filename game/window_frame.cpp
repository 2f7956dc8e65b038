// The game window's frame: sizing and placing, hit testing, dragging and the title bar's
// extra repaint.
#include "game/game_form.h"
#include "os/clock.h"

void TForm2::SetWindowMode(int mode) {
  const auto restore = [this] {
    Maximized = false;
    SetWidth(static_cast<int>(static_cast<float>(WorkAreaWidth) * RestoreScale));
    SetHeight(static_cast<int>(static_cast<float>(WorkAreaHeight) * RestoreScale));
    // Centred in the work area with the size the window really took (the minimum size may
    // have enlarged it). Places are measured from the work area's corner, not the screen's, so
    // a panel at the top or left of the desktop never covers the title bar and its buttons.
    SetLeft(WorkAreaLeft + static_cast<int>(static_cast<float>(WorkAreaWidth - Width()) * 0.5f));
    SetTop(WorkAreaTop + static_cast<int>(static_cast<float>(WorkAreaHeight - Height()) * 0.5f));
  };
  const auto maximize = [this] {
    Maximized = true;
    SetWidth(WorkAreaWidth);
    SetHeight(WorkAreaHeight);
    SetLeft(WorkAreaLeft);
    SetTop(WorkAreaTop);
  };
  switch (mode) {
    case Restore:
      restore();
      break;
    case Maximize:
      maximize();
      break;
    case Toggle:
      if (Maximized) {
        restore();
      } else {
        maximize();
      }
      break;
    default:
      break;
  }
  GraphicControl12.SetVisible(!Maximized);
  GraphicControl15.SetVisible(Maximized);
  WebBrowser1->SetHeight(Panel2.Height() + 6);
  WebBrowser1->SetWidth(Panel2.Width() + 6);
}

void TForm2::FitBrowser() {
  WebBrowser1->SetBounds(-3, -3, Panel2.Width() + 6, Panel2.Height() + 6);
}

void TForm2::WndProc(fw::Message& msg) {
  if (msg.msg != fw::WM_NCHITTEST) {
    fw::Form::WndProc(msg);
    return;
  }
  const int x = fw::PointParamX(msg.lParam);
  const int y = fw::PointParamY(msg.lParam);
  const int L = Left(), T = Top(), W = Width(), H = Height();
  if (x >= L + W - 2 && y >= T + H - 2) {
    msg.result = fw::HTBOTTOMRIGHT;
  } else if (x <= L + 2 && y >= T + H - 2) {
    msg.result = fw::HTBOTTOMLEFT;
  } else if (x <= L + 2 && y <= T + 2) {
    msg.result = fw::HTTOPLEFT;
  } else if (x >= L + W - 2 && y <= T + 2) {
    msg.result = fw::HTTOPRIGHT;
  } else if (x >= L + W - 2) {
    msg.result = fw::HTRIGHT;
  } else if (y >= T + H - 2) {
    msg.result = fw::HTBOTTOM;
  } else if (L <= x && x <= L + 2) {
    msg.result = fw::HTLEFT;
  } else if (T < y && y <= T + 2) {
    msg.result = fw::HTTOP;
  } else if (L <= x && x <= L + W && T <= y && y <= T + 30 && !Maximized) {
    msg.result = fw::HTCAPTION;
  } else {
    fw::Form::WndProc(msg);
  }
}

void TForm2::CreateParams(fw::CreateParamsRec& params) {
  fw::Form::CreateParams(params);
  // An unowned top-level window with a taskbar button of its own.
  params.app_window = true;
  params.owner = 0;
}

void TForm2::Panel1MouseDown(fw::MouseButton button) {
  if (!Maximized && button == fw::MouseButton::Left) {
    Perform(fw::WM_SYSCOMMAND, fw::SC_DRAGMOVE, 0);
  }
}

void TForm2::TitleBarWndProc(fw::Message& msg) {
  SavedTitleBarProc(msg);
  if (msg.msg != fw::WM_PAINT) return;
  const std::uint32_t now = platform_.clock->TickCount();
  // Wrap-safe: the tick count wraps after 49.7 days.
  if (now - LastTitleRepaint >= 100) {
    LastTitleRepaint = now;
    Panel1.Repaint();
  }
}
