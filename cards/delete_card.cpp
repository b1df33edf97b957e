// "DELETE CARD" (key D).
#include "cards/screens.h"

void deleteCardScreen(Console& con, CardsState&) { laterReleaseScreen(con, "DELETE CARD"); }
