#include "console/menu_screen.h"

#include "console/screen_routines.h"

void drawMenuScreen(Console& con, const std::string& title, const std::vector<MenuItem>& items) {
  con.screenColors();
  con.cls();
  drawFrame(con, 1, 1, 3, 80, FRAME_DOUBLE);
  drawFrame(con, 4, 1, 22, 80, FRAME_SINGLE);
  drawFrame(con, 22, 1, 24, 80, FRAME_SHADE);
  centerText(con, 2, title);
  for (const MenuItem& item : items) {
    drawFrame(con, item.boxRow, item.boxColumn, item.boxRow + 2, item.boxColumn + 4, FRAME_DOUBLE);
    con.printAt(item.boxRow + 1, item.boxColumn + 1, item.letter);
  }
  con.fieldColors();
  for (const MenuItem& item : items) con.printAt(item.boxRow + 1, item.boxColumn + 6, item.label);
}

std::string waitForMenuLetter(Console& con, const std::string& acceptedLetters) {
  for (;;) {
    std::string letter = getCommandKey(con);
    if (acceptedLetters.find(letter[0]) != std::string::npos) return letter;
    con.beep();
  }
}
