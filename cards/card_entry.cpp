// "VONDRIK CARD ENTRY SYSTEM" (main-menu key C).
#include "cards/screens.h"

void cardEntryScreen(Console& con, CardsState&) {
  laterReleaseScreen(con, "VONDRIK CARD ENTRY SYSTEM");
}
