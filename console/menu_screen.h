// The layout that every main menu follows: a title frame, a body frame, a shaded footer band
// and one small double-line box per command, with the command letter in the box and its label
// beside it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

struct MenuItem {
  int boxRow;          // top row of the 3 x 5 box (5, 8, 11, 14 or 17)
  int boxColumn;       // left column of the box (3 or 40)
  std::string letter;  // as printed in the box, with its blanks (" C ")
  std::string label;   // as printed beside the box, with its blanks (" Sort ")
};

// Clears the screen and draws the frames, the title and the boxes with their letters (screen
// colours) and labels (field colours). The field colours stay selected for the caller's further
// lines.
void drawMenuScreen(Console& con, const std::string& title, const std::vector<MenuItem>& items);

// Waits for a command letter that is one of the accepted letters; any other key beeps and the
// menu waits again without a redraw.
std::string waitForMenuLetter(Console& con, const std::string& acceptedLetters);
