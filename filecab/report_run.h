// Printing a report: the report definition run over every record of the data file that is not
// deleted and lies in all ranges, on the screen or on the printer, then the end lines.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "filecab/field_def.h"
#include "filecab/filecab_state.h"

// The per-field tables of one visit of the report screen, for field numbers 1-200 (index 0 is
// not used). A field has a range when it has bounds; both are set together.
struct ReportTables {
  std::array<std::string, MAX_FIELDS + 1> minimum;
  std::array<std::string, MAX_FIELDS + 1> maximum;
  std::array<double, MAX_FIELDS + 1> total{};

  bool hasRange(int f) const { return !minimum[f].empty() || !maximum[f].empty(); }
};

struct ReportRunOptions {
  bool toPrinter = false;
  bool pauseAfterEachRecord = false;  // screen only
};

// How many records the printer's run prints between two looks at the keyboard for "S": often
// enough to stop at once for a person, seldom enough to cost nothing.
constexpr long RECORDS_BETWEEN_KEY_CHECKS = 100;

// Runs the current report over the current database (opening the layout, data and report
// files), ends with the pause, and leaves the files open for the main menu to close.
void printReport(Console& con, FileCabState& state, ReportTables& tables,
                 const ReportRunOptions& options);
// The same report on the printer without the closing pause, and nothing on the screen when no
// record is in the ranges (nothing is printed then): ends the print job and returns how many
// records were reported.
long printReportJob(Console& con, FileCabState& state, ReportTables& tables);
