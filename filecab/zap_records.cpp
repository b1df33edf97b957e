// "Zap records": rewrites the data file without the deleted records (all "z") and without the
// records whose first field begins with a blank or a zero byte. The records kept stay in their
// order and are numbered from 1 without gaps.
#include <optional>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"
#include "filecab/maintenance_choice.h"
#include "filecab/screens.h"

namespace {

constexpr const char* TITLE = "Zap records";
constexpr const char* CONFIRM_PROMPT = "F1 to EXIT or F6 to ZAP! ";
constexpr int CONFIRM_ROW = 20;
constexpr int PROGRESS_ROW = 14;
constexpr int LOC_ZAP_COPY = 2421;

// Waits for F6 (true) or F1 (false); every other key, ENTER and F2 included, beeps.
bool confirmZap(Console& con) {
  centerText(con, CONFIRM_ROW, CONFIRM_PROMPT);
  return confirmExitOr(con, ExitKey::Save) == ExitKey::Save;
}

// A record is dropped when its first field begins with a zero byte (never filled), a blank
// (left empty) or "z" (deleted). Field 1 starts the record.
bool keepsRecord(std::string_view record) {
  if (record.empty()) return false;
  char first = record.front();
  return first != '\0' && first != ' ' && first != 'z';
}

void zapDataFile(Console& con, FileCabState& state, int recordLength) {
  RecordRewrite rewrite;
  rewrite.path = dataFileName(state.currentDatabase);
  rewrite.oldLength = recordLength;
  rewrite.newLength = recordLength;
  rewrite.workFile = state.currentDatabase + ".TMP";
  rewrite.location = LOC_ZAP_COPY;
  rewrite.showProgress = [&con](long i) {
    centerText(con, PROGRESS_ROW, "Record #" + numberText(static_cast<double>(i)));
  };
  rewrite.keepRecord = keepsRecord;
  rewriteRecordFile(con, rewrite);
}

}  // namespace

void zapRecordsScreen(Console& con, FileCabState& state) {
  std::optional<LayoutLengths> layout = chooseLaidOutDatabase(con, state, zapChoiceStyle(TITLE));
  if (!layout) return;
  if (!confirmZap(con)) return;
  zapDataFile(con, state, layout->recordLength);
  centerText(con, 15, "Old information zapped.  File reorganized.");
  waitForEnter(con);
}
