// The screens of the report generator behind "VONDRIK REPORT GENERATION SYSTEM": the
// definition editor, the printout of a definition and the print run. Each ends at the main menu
// (the print run may instead send the user back to the choice of the report file).
#pragma once

#include "cards/cards_state.h"
#include "console/console.h"

// Edits the definition reportName + ".RPT" line by line, from line 1.
void reportDefinitionScreen(Console& con, CardsState& state);

// "PRINT FORMAT ROUTINE.": asks, then prints the definition in condensed print.
void reportFormatPrintout(Console& con, CardsState& state);

enum class PrintRunEnd {
  Done,           // printed, or left with F1: the main menu follows
  ReportMissing,  // the report file does not exist: the report choice asks again
};

// Asks for the range of cards and condensed print, then prints the report reportName + ".RPT"
// over the cards of the current card file.
PrintRunEnd reportPrintScreen(Console& con, CardsState& state);
