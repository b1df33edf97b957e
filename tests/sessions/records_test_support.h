// What the record screens' session tests share: layout and data records written out byte by
// byte, the database most tests use, and a way to run one record screen on a script.
#pragma once

#include <string>

#include "filecab/database_files.h"
#include "filecab/filecab_state.h"
#include "filecab/screens.h"
#include "support/fixed_width.h"
#include "support/harness.h"
#include "support/tolvfile_records.h"

// The STAFF database: NAME (C, 10), AMOUNT (N, 6, "#,###.##") and HIRED (D, 10), 26 bytes a
// record.
inline const std::string STAFF_LAYOUT = layoutRecord("NAME", "C", "10") +
                                        layoutRecord("AMOUNT", "N", "6 ", "#,###.##") +
                                        layoutRecord("HIRED", "D", "10");
constexpr int STAFF_RECORD_LENGTH = 26;

inline std::string staffRecord(const std::string& name, const std::string& amount,
                               const std::string& hired) {
  return fit(name, 10) + fit(amount, 6) + fit(hired, 10);
}

// Writes the STAFF layout and the given data file bytes into the current directory.
inline void writeStaff(const std::string& data) {
  writeFileBytes("STAFF.KV1", STAFF_LAYOUT);
  writeFileBytes("STAFF.KV2", data);
}

// Runs the record screen of a main-menu key (E, U or D) until the script ends. Returns true
// when the script ran out, false when the screen returned to the main menu by itself.
inline bool runRecordsScreen(TestConsole& tc, FileCabState& state, char menuKey) {
  state.menuKey = menuKey;
  return tc.runUntilScriptEnds([&] { recordsScreen(tc.con, state); });
}

// A session test of the record screens: its own directory, console and program state.
class RecordsSession : public ::testing::Test {
 protected:
  // Runs the record screen of a main-menu key, as runRecordsScreen does.
  bool runScreen(char menuKey) { return runRecordsScreen(tc, state, menuKey); }
  std::string dataFile() { return readFileBytes("STAFF.KV2"); }

  TestDir dir;
  TestConsole tc;
  FileCabState state;
};

// The database name prompt of the record screens: the name typed, then ENTER.
inline void chooseStaff(TestConsole& tc) {
  tc.terminal.type("STAFF").enter();
}

// Asks UPDATE or DELETE to search field k for the text.
inline void searchFor(TestConsole& tc, const std::string& field, const std::string& data) {
  tc.terminal.type(field).enter().type(data).enter();
}
