// One print run of a card report: every report line of reportName + ".RPT" for every card of
// a range, with the page layout (a form feed when the line count passes 54, the page number
// once per page, the heading and date with card 1 of the file).
#pragma once

#include "cards/cards_state.h"
#include "console/console.h"

// Prints the report over cards first .. last of the card file as one print job: ESC SI first
// when condensed, DC2 and a form feed at the end. The card being printed is shown on row 19.
// Between two report lines "S" stops the run and "P" pauses it until the next key.
void printReport(Console& con, CardsState& state, long first, long last, bool condensed);
