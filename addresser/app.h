// The addresser program: start-up, the session's file name, the main menu and the functions
// behind it.
#pragma once

#include "addresser/addresser_state.h"
#include "console/console.h"

// Runs the program until the user quits; starts it afresh whenever a function asks for a
// restart. Returns the exit status.
int runAddresser(Console& con);

// The main menu loop; returns only by an exception (RestartProgram or QuitProgram).
void runMainMenu(Console& con, AddresserState& state);

// Draws the "TOLVANE ADDRESSER (tm)" menu screen with the current file.
void drawMainMenu(Console& con, const AddresserState& state);

// The file-name entry of the start-up: the "*.ADR" listing and the name of the session's
// file, which is opened. F1-F6 or ENTER on an empty name end the program (QuitProgram).
void startupFileNameEntry(Console& con, AddresserState& state);
// The file-name change of the main menu ("F"): without a listing; F1-F6 or ENTER on an empty
// name keep the file that is open.
void menuFileNameEntry(Console& con, AddresserState& state);
