/*
 * Passes a second start or an end request to whichever global forms exist, testing the pointers
 * for null because a request may come before the windows.
 */
#include "app/outside_requests.h"

#include "game/game_form.h"
#include "launcher/enter_form.h"

void BringProgramToFront() {
  if (GameStarted == 1 && Form2 != nullptr) {
    if (Form2->Visible()) {
      Form2->Show();
    } else {
      Form2->ShowFromTray();
    }
    return;
  }
  if (Form1 != nullptr) Form1->Show();
}

void EndProgram(fw::Application& app, os::ProcessExit& process) {
  if (Form1 != nullptr) Form1->WebBrowser1->Stop();
  if (Form2 != nullptr) {
    Form2->LeaveGame();
    return;
  }
  app.Destroying();
  process.Exit(0);
}
