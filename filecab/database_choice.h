// The database prompt that opens most screens of the file cabinet: the title, the listing of
// the existing databases and "DATABASE NAME (no extension): ".
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "filecab/filecab_state.h"

constexpr const char* DATABASE_PROMPT = "DATABASE NAME (no extension): ";

struct DatabaseChoiceStyle {
  std::string title;                     // the screen's title, centred on row 2
  std::string listingPattern = "*.KV1";  // the files listed above the prompt
  bool centredPrompt = false;            // centred on its row, or ending at column 39
  bool reaskOnBadName = true;            // a name with "." asks again, or ends the choice
  // Says whether the database named (state.currentDatabase) can be used, before its lock is
  // taken, so that a name the screen refuses leaves no lock file behind; any name can when not
  // set.
  std::function<bool(FileCabState&)> usable;
};

enum class DatabaseChoice {
  Chosen,   // currentDatabase holds the name
  Exit,     // F1: back to the main menu
  BadName,  // the name held a "." or "/" and the style does not ask again
  Unusable, // the style's `usable` refused the name (nothing shown, no lock taken)
};

// Clears the screen, draws the title and the listing and reads the database name. The chosen
// database's lock is taken into state.databaseLock; a database that another program has is
// refused with a beep and a line on the message row, and the name is asked again.
DatabaseChoice chooseDatabase(Console& con, FileCabState& state, const DatabaseChoiceStyle& style);

// Blanks a whole row of the screen and leaves the cursor at its start.
void clearScreenRow(Console& con, int row);
