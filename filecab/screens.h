// The functions of the file cabinet's main menu, one screen each. Every screen starts by
// clearing the screen and returns to the main menu.
#pragma once

#include "console/console.h"
#include "filecab/filecab_state.h"

void createDatabaseScreen(Console& con, FileCabState& state);   // C
void recordsScreen(Console& con, FileCabState& state);          // E, U and D
void expandDatabaseScreen(Console& con, FileCabState& state);   // X
void zapRecordsScreen(Console& con, FileCabState& state);       // Z
void sortDatabaseScreen(Console& con, FileCabState& state);     // S
void reportDefinitionScreen(Console& con, FileCabState& state);  // R
void reportPrinterScreen(Console& con, FileCabState& state);     // P
