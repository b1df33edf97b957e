// The card manager program: start-up, the file-name entry, the main menu and the functions
// behind it.
#pragma once

#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "console/console.h"

// Runs the program until the user quits, starting with the card file named by the command-line
// arguments; restarts it from the beginning whenever a function asks for a restart. Returns the
// exit status.
int runCardManager(Console& con, const std::vector<std::string>& arguments);

// The main menu loop, after the file-name entry when asked for; returns only by an exception
// (RestartProgram or QuitProgram).
void runCardsMainMenu(Console& con, CardsState& state, bool startWithFileNameEntry);

// Draws the "VONDRIK Information Management System" menu screen with its colours.
void drawCardsMainMenu(Console& con, const CardsState& state);
