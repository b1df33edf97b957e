// The full-screen card editor: the cursor moves anywhere in rows 1 .. maxRow and typing
// overwrites the cell under it; nothing is ever inserted or deleted. The screen itself is the
// page being edited; collectScreenText reads it back.
#pragma once

#include <string>

#include "console/console.h"

constexpr int CARD_EDIT_ROWS = 18;

// Edits the screen from the cursor position until ESC. The cursor cell flashes between a solid
// block and a blank while the editor waits; it always shows its own character again before a
// key is acted on.
void editCardScreen(Console& con, int maxRow);

// The characters of screen rows 1-18, columns 1-80, row after row: 1440 of them.
std::string collectScreenText(Console& con);
