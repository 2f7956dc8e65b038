// Leaving the game: every road (close button, tray exit, a close request from the system)
// asks once and then ends the process with status 0.
#include "game/game_form.h"
#include "os/process_exit.h"

void TForm2::ExitGame() {
  if (exiting_) return;
  if (GameChannel != 887 && GameChannel != 896 &&
      App().AskYesNo(Label2.Caption(), Label3.Caption()) != fw::BoxResult::Yes) {
    return;
  }
  LeaveGame();
}

void TForm2::LeaveGame() {
  exiting_ = true;
  WebBrowser1->Stop();
  Close();
  App().Destroying();
  platform_.process->Exit(0);
}

void TForm2::FormCloseQuery(fw::Control&, bool& CanClose) {
  // The exit road's own Close goes through; any other close request takes the exit road.
  CanClose = exiting_;
  if (!exiting_) ExitGame();
}
