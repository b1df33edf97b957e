// "PRINT CARDS" (key P, and F4 in card entry).
#include "cards/screens.h"

void printCardScreen(Console& con, CardsState&) { laterReleaseScreen(con, "PRINT CARDS"); }

void printCurrentCardScreen(Console& con, CardsState&) { laterReleaseScreen(con, "PRINT CARDS"); }
