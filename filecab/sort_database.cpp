// "SORT DATABASE": sorts the data file in place on one field by running SORTER on it. The
// record screens find records by binary search and rely on this order.
#include <optional>
#include <string>

#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/database_files.h"
#include "filecab/maintenance_choice.h"
#include "filecab/screens.h"
#include "storage/file_lock.h"

namespace {

constexpr const char* TITLE = "SORT DATABASE";
constexpr const char* FIELD_PROMPT = "Enter field number to sort on: ";
constexpr const char* FIELD_MASK = "999";
constexpr int SORTER_OUTPUT_ROW = 10;
constexpr int RESULT_ROW = 20;

// Runs SORTER on the data file: fixed records of the layout's length, one ascending key from
// the field's first byte to the end of the record. Its messages appear from row 10. The file
// name is one argument of its own, so blanks or shell characters in it run nothing.
void sortDataFile(Console& con, const FileCabState& state, const LayoutLengths& layout, int field) {
  con.locate(SORTER_OUTPUT_ROW, 1);
  LockSharedWithPrograms sorterHoldsTheLock(state.databaseLock);
  ProcessResult result = runSorter(
      con, {dataFileName(state.currentDatabase), "/F" + std::to_string(layout.recordLength),
            "/" + std::to_string(layout.keyColumn(field))});
  if (sortSucceeded(con, result, RESULT_ROW)) centerText(con, RESULT_ROW, "FILE IS SORTED.");
}

}  // namespace

void sortDatabaseScreen(Console& con, FileCabState& state) {
  for (;;) {
    std::optional<LayoutLengths> layout =
        chooseLaidOutDatabase(con, state, sortOrExpandChoiceStyle(TITLE));
    if (!layout) return;
    // The field number has to name a field of the layout.
    long field = 0;
    NumberAnswer answer =
        askWholeNumber(con, FIELD_PROMPT, FIELD_MASK, "", 1, layout->fieldCount(), field);
    if (answer == NumberAnswer::Exit) return;
    if (answer == NumberAnswer::Back) continue;
    // No file of the database is open while SORTER rewrites the data file.
    state.closeAllFiles();
    sortDataFile(con, state, *layout, static_cast<int>(field));
    waitForEnter(con);
    return;
  }
}
