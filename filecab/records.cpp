// ENTER RECORDS, UPDATE RECORDS and DELETE RECORDS: one screen flow that branches on the main
// menu key. ENTER appends records through the record form; UPDATE and DELETE find a record by
// binary search on a sorted file, then change it or mark it deleted.
#include "filecab/database_choice.h"
#include "filecab/database_files.h"
#include "filecab/record_delete.h"
#include "filecab/record_form.h"
#include "filecab/record_search.h"
#include "filecab/screens.h"

namespace {

std::string recordsTitle(char menuKey) {
  if (menuKey == 'E') return "ENTER RECORDS";
  if (menuKey == 'U') return "UPDATE RECORDS";
  return "DELETE RECORDS";
}

// Asks for the database and opens its layout and data file. A name with "." starts the screen
// again; a database without a layout (its files are left behind empty) is refused with a beep.
// Returns false when the user leaves for the main menu.
bool openDatabase(Console& con, FileCabState& state, const std::string& title) {
  DatabaseChoiceStyle style;
  style.title = title;
  style.listingPattern = "*.KV1";
  style.centredPrompt = false;
  style.reaskOnBadName = false;
  for (;;) {
    DatabaseChoice choice = chooseDatabase(con, state, style);
    if (choice == DatabaseChoice::Exit) return false;
    if (choice == DatabaseChoice::BadName) continue;
    con.screenColors();
    con.cls();
    openLayout(state);
    openData(state);
    // Fields that all have length 0 give records of no bytes: nothing could be stored.
    if (state.fieldCount > 0 && state.recordLength > 0) return true;
    state.closeAllFiles();
    con.beep();
  }
}

// ENTER RECORDS: new records go on at the end of the file, one after the other, also after the
// user stepped back to an existing record and wrote that one.
void enterRecords(Console& con, FileCabState& state, const std::string& title) {
  std::string notice;
  for (;;) {
    // An incomplete record at the end is kept: the new one follows it.
    state.dataFile.completeLastRecord();
    state.recordCount = state.dataFile.recordCount();
    long record = state.recordCount + 1;
    if (runRecordForm(con, state, title, record, notice) == FormEnd::MainMenu) return;
    saveRecord(state, record);
    notice = ITEM_SAVED_NOTICE;
  }
}

// UPDATE RECORDS and DELETE RECORDS. Returns true when the screen is to start again from the
// database name.
bool changeFoundRecords(Console& con, FileCabState& state, const std::string& title) {
  std::string notice;
  for (;;) {
    long record = 0;
    SearchOutcome outcome = findRecord(con, state, title, notice, record);
    if (outcome == SearchOutcome::MainMenu) return false;
    if (outcome == SearchOutcome::Restart) return true;
    if (state.menuKey == 'D') {
      verifyDeletion(con, state, record);
      return false;
    }
    if (runRecordForm(con, state, title, record, "") == FormEnd::MainMenu) return false;
    saveRecord(state, record);
    notice = ITEM_SAVED_NOTICE;
  }
}

}  // namespace

void recordsScreen(Console& con, FileCabState& state) {
  std::string title = recordsTitle(state.menuKey);
  for (;;) {
    if (!openDatabase(con, state, title)) return;
    if (state.menuKey == 'E') {
      enterRecords(con, state, title);
      return;
    }
    if (!changeFoundRecords(con, state, title)) return;
  }
}
