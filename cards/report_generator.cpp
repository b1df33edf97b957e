// "VONDRIK REPORT GENERATION SYSTEM" (main-menu key R): report definitions and their printing.
#include "cards/screens.h"

void reportGeneratorScreen(Console& con, CardsState&) {
  laterReleaseScreen(con, "VONDRIK REPORT GENERATION SYSTEM");
}
