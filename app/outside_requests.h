// Requests that reach the running program from outside its windows.
#pragma once

#include "framework/application.h"
#include "os/process_exit.h"

// A second start of the running profile: the window the player uses comes to the front (the
// game window once the game has started, back from the tray when it was hidden there; the
// launcher before).
void BringProgramToFront();

// A request to end (SIGTERM, SIGHUP, SIGINT): the program ends as the exit question's "Yes"
// ends it: the pages stop, the windows close, the process ends with status 0.
void EndProgram(fw::Application& app, os::ProcessExit& process);
