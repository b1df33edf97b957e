#include "filecab/record_delete.h"

#include <algorithm>

#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "filecab/database_choice.h"
#include "filecab/database_files.h"

namespace {

constexpr const char* TITLE = "VERIFY DELETION";
constexpr const char* QUESTION = "IS THIS THE RIGHT ONE (Y/N)? ";
constexpr const char* DELETED = "DELETED!";
constexpr int FIRST_FIELD_ROW = 5;
constexpr int FIELDS_SHOWN = 5;
constexpr int QUESTION_ROW = 12;
constexpr int DELETED_ROW = 15;

void showRecord(Console& con, const FileCabState& state) {
  int shown = std::min(state.fieldCount, FIELDS_SHOWN);
  for (int k = 1; k <= shown; ++k) centerText(con, FIRST_FIELD_ROW + k - 1, fieldText(state, k));
}

}  // namespace

void markDeleted(FileCabState& state) {
  for (int k = 1; k <= state.fieldCount; ++k) {
    setFieldText(state, k, std::string(state.recordFields[k - 1].length, 'z'));
  }
}

void verifyDeletion(Console& con, FileCabState& state, long n) {
  drawScreenHead(con, TITLE);
  showRecord(con, state);
  for (;;) {
    con.printAt(QUESTION_ROW, 1, QUESTION);
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Exit) return;
    if (answer.exitKey == ExitKey::Accept) {
      if (answer.text != "Y") return;
      markDeleted(state);
      writeRecord(state, n);
      state.dataFile.sync();
      con.printAt(DELETED_ROW, 1, DELETED);
      waitForEnter(con);
      return;
    }
    con.beep();
  }
}
