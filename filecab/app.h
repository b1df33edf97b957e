// The file cabinet program: start-up screen, main menu and the functions behind it.
#pragma once

#include "console/console.h"
#include "filecab/filecab_state.h"

// Runs the program until the user quits; restarts it from the beginning whenever a function
// asks for a restart. Returns the exit status.
int runFileCabinet(Console& con);

// The main menu loop; returns only by an exception (RestartProgram or QuitProgram).
void runMainMenu(Console& con, FileCabState& state);

// Draws the "TOLVANE FILE CABINET" menu screen.
void drawMainMenu(Console& con);
