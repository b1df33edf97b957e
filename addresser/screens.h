// The functions of the addresser's main menu, one screen each. Every screen starts by clearing
// the screen and returns to the main menu.
#pragma once

#include "addresser/addresser_state.h"
#include "console/console.h"

void addressScreen(Console& con, AddresserState& state);  // E: enter, update, delete
void locateScreen(Console& con, AddresserState& state);   // L
void printLabelsScreen(Console& con, AddresserState& state);  // P
void sortScreen(Console& con, AddresserState& state);     // S
void purgeScreen(Console& con, AddresserState& state);    // G
void settingsScreen(Console& con, AddresserState& state);  // C

