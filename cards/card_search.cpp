// "CARD SEARCH FOR INFORMATION" (key F) and "KEYWORD LOCATION OF INFORMATION" (key K).
#include "cards/screens.h"

void findInformationScreen(Console& con, CardsState&) {
  laterReleaseScreen(con, "CARD SEARCH FOR INFORMATION");
}

void keywordLocationScreen(Console& con, CardsState&) {
  laterReleaseScreen(con, "KEYWORD LOCATION OF INFORMATION");
}
