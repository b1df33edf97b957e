// The listing of a report definition, on the screen (F3 in the report editor) or on the
// printer (F4).
#pragma once

#include "console/console.h"
#include "filecab/filecab_state.h"

// Lists the lines of the open report file on a cleared screen, pausing after each full page;
// an "S" found on the keyboard before a line makes that line the last. Ends with a pause.
void showReportListing(Console& con, FileCabState& state);
// The same listing on the printer, with a form feed after each full page and at the end; the
// print job is ended. A printer that is not ready raises RuntimeError.
void printReportListing(Console& con, FileCabState& state);
