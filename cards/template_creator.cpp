// "TEMPLATE DESIGN SYSTEM" (main-menu key T).
#include "cards/screens.h"

void templateCreatorScreen(Console& con, CardsState&) {
  laterReleaseScreen(con, "TEMPLATE DESIGN SYSTEM");
}
