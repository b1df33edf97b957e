#include "filecab/database_choice.h"

#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "storage/files.h"

namespace {

constexpr const char* NAME_MASK = "XXXXXXXX";
constexpr int LOC_LOCK_DATABASE = 2101;

}  // namespace

void clearScreenRow(Console& con, int row) {
  con.printAt(row, 1, std::string(Screen::COLS, ' '));
  con.locate(row, 1);
}

DatabaseChoice chooseDatabase(Console& con, FileCabState& state, const DatabaseChoiceStyle& style) {
  drawScreenHead(con, style.title);
  con.locate(4, 1);
  showDirectory(con, style.listingPattern);
  int promptRow = con.row();
  bool refused = false;
  for (;;) {
    if (style.centredPrompt) {
      centerText(con, promptRow, DATABASE_PROMPT);
    } else {
      labelAt(con, promptRow, DATABASE_PROMPT);
    }
    FieldResult answer = editField(con, NAME_MASK, state.currentDatabase);
    if (answer.exitKey == ExitKey::Exit) return DatabaseChoice::Exit;
    if (answer.exitKey == ExitKey::Accept) {
      // Blanks after a name are not part of it, as a file name never ends in blanks; a name of
      // blanks only is no name.
      std::string name = trimRight(answer.text);
      if (name.empty()) {
        con.beep();
        continue;
      }
      state.currentDatabase = name;
    } else if (answer.exitKey != ExitKey::Empty || state.currentDatabase.empty()) {
      con.beep();
      continue;
    }
    if (!typedFileName(state.currentDatabase)) {
      con.beep();
      if (style.reaskOnBadName) continue;
      return DatabaseChoice::BadName;
    }
    if (style.usable && !style.usable(state)) return DatabaseChoice::Unusable;
    // A database that another program works on is not touched: its name is asked again.
    if (!lockForScreen(con, state.databaseLock, dataFileName(state.currentDatabase),
                       state.currentDatabase, LOC_LOCK_DATABASE)) {
      refused = true;
      continue;
    }
    if (refused) showOnMessageRow(con, "");
    return DatabaseChoice::Chosen;
  }
}
