// The screen of a menu function that this release does not have yet.
#include "cards/screens.h"
#include "console/screen_routines.h"

void laterReleaseScreen(Console& con, const std::string& function) {
  con.screenColors();
  con.cls();
  drawFrame(con, 1, 1, 3, 80, FRAME_DOUBLE);
  centerText(con, 2, function);
  centerText(con, 12, "This function comes in a later release of VONDRIK.");
  waitForEnter(con);
}
