// The first two steps of both report screens (definitions and printing): the database, then
// the report name, "REPORT NAME (no extension, ENTER for same): ", below the listing of the
// report files.
#pragma once

#include <string>

#include "console/console.h"
#include "filecab/database_choice.h"
#include "filecab/filecab_state.h"

struct ReportChoiceStyle {
  std::string title;       // centred on row 2
  int defaultNameRow = 9;  // where the database's name is shown when it becomes the report's
  // Printing needs what it reads: a database without a layout is refused at its prompt, and so
  // is a report name without a report file (none is created).
  bool needsExistingFiles = false;
  // The definitions screen edits the report: its lock is taken into state.reportLock once the
  // name is given, and a report that another program edits is refused and its name asked again.
  bool locksReport = false;
};

enum class ReportChoice {
  Chosen,  // currentDatabase and currentReport hold the names
  Exit,    // F1: back to the main menu
};

// Where the choice begins: at the database, or, coming back from a later step, at the report
// name (the screen is drawn afresh with the current database in its prompt).
enum class ReportChoiceStart { Database, ReportName };

// Draws the screen, asks for the database and then for the report. F2 at the report name
// starts the screen again from its title.
ReportChoice chooseDatabaseAndReport(Console& con, FileCabState& state,
                                     const ReportChoiceStyle& style,
                                     ReportChoiceStart start = ReportChoiceStart::Database);
