// "EXPAND DATABASE": copies every record of the data file into a new file with another record
// length, so that fields can then be appended to (or removed from) the layout. The layout is
// not changed here.
#include <optional>
#include <string>

#include "base/numbers.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"
#include "filecab/maintenance_choice.h"
#include "filecab/screens.h"

namespace {

constexpr const char* TITLE = "EXPAND DATABASE";
constexpr const char* LENGTH_PROMPT = "Enter new record length: ";
constexpr const char* LENGTH_MASK = "XXXXX";
constexpr const char* WORK_FILE = "TEMPFILE.TMP";
constexpr int LOC_EXPAND_COPY = 2411;
constexpr int PROGRESS_ROW = 10;
constexpr int PROGRESS_COLUMN = 35;

// The old length as the standard number text without its sign position ("43").
std::string lengthText(int length) {
  return numberText(length).substr(1);
}

void expandDataFile(Console& con, FileCabState& state, int oldLength, int newLength) {
  con.cls();
  RecordRewrite rewrite;
  rewrite.path = dataFileName(state.currentDatabase);
  rewrite.oldLength = oldLength;
  rewrite.newLength = newLength;
  rewrite.workFile = WORK_FILE;
  rewrite.lockWorkFile = true;  // every database of the folder is expanded through TEMPFILE.TMP
  rewrite.location = LOC_EXPAND_COPY;
  rewrite.showProgress = [&con](long i) {
    con.printAt(PROGRESS_ROW, PROGRESS_COLUMN, "REC# ");
    printNumber(con, static_cast<double>(i));
  };
  rewriteRecordFile(con, rewrite);
}

void showExpandedWarning(Console& con) {
  centerText(con, 15, "File now expanded.  Be sure to update CREATE DATABASE to conform");
  centerText(con, 16, "to the new file size (add desired field names to database).");
  centerText(con, 17, "WARNING!!!  FAILING TO DO THIS WILL RESULT IN SERIOUS ERRORS!");
}

}  // namespace

void expandDatabaseScreen(Console& con, FileCabState& state) {
  for (;;) {
    std::optional<LayoutLengths> layout =
        chooseLaidOutDatabase(con, state, sortOrExpandChoiceStyle(TITLE));
    if (!layout) return;
    // The old length is shown, but ENTER alone does not confirm it: a whole number above 0
    // has to be typed, and no longer than a layout can describe. A wider file could never be
    // read with its layout again.
    long newLength = 0;
    NumberAnswer answer =
        askWholeNumber(con, LENGTH_PROMPT, LENGTH_MASK, lengthText(layout->recordLength), 1,
                       MAX_RECORD_LENGTH, newLength);
    if (answer == NumberAnswer::Exit) return;
    if (answer == NumberAnswer::Back) continue;
    expandDataFile(con, state, layout->recordLength, static_cast<int>(newLength));
    showExpandedWarning(con);
    waitForEnter(con);
    return;
  }
}
