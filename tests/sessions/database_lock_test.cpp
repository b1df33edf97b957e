// Session tests of the file cabinet's database lock: every function that chooses a database
// refuses one that another program holds (a beep, the message on row 24, the name asked again,
// nothing written) and gets it at once when the other program lets go; the lock is held while
// SORTER runs and let go at the main menu.
#include "filecab/app.h"
#include "filecab/screens.h"
#include "sessions/records_test_support.h"
#include "storage/file_lock.h"
#include "support/disk_space.h"

namespace {

const std::string IN_USE = "STAFF is in use by another program.";

struct LockedScreen {
  std::string name;
  char menuKey;
  void (*screen)(Console&, FileCabState&);
  int nameColumn;        // where the database name is typed
  std::string nextStep;  // a text the screen shows once it has the database
};

std::ostream& operator<<(std::ostream& out, const LockedScreen& s) { return out << s.name; }

const std::vector<LockedScreen> SCREENS = {
    {"CreateDatabase", 'C', createDatabaseScreen, 40, "FIELD #  HEADING"},
    {"EnterRecords", 'E', recordsScreen, 40, "Enter NAME:"},
    {"UpdateRecords", 'U', recordsScreen, 40, "Enter field number to search:"},
    {"DeleteRecords", 'D', recordsScreen, 40, "Enter field number to search:"},
    {"Expand", 'X', expandDatabaseScreen, 55, "Enter new record length:"},
    {"Zap", 'Z', zapRecordsScreen, 40, "F1 to EXIT or F6 to ZAP!"},
    {"Sort", 'S', sortDatabaseScreen, 55, "Enter field number to sort on:"},
    {"ReportDefinition", 'R', reportDefinitionScreen, 55,
     "REPORT NAME (no extension, ENTER for same):"},
    {"ReportPrinter", 'P', reportPrinterScreen, 55, "REPORT NAME (no extension, ENTER for same):"},
};

class LockedDatabaseTest : public testing::TestWithParam<LockedScreen> {
 protected:
  void SetUp() override {
    writeStaff(staffRecord("ADAMS", "10", "01-02-1990") +
               staffRecord("BAKER", "20", "03-04-1990"));
    ASSERT_TRUE(otherProgram.tryLock("STAFF.KV2", 1));
    filesBefore = filesHere();
    layoutBefore = readFileBytes("STAFF.KV1");
    dataBefore = readFileBytes("STAFF.KV2");
  }

  void runScreen() {
    state.menuKey = GetParam().menuKey;
    tc.runUntilScriptEnds([&] { GetParam().screen(tc.con, state); });
  }

  void expectNothingWritten() {
    EXPECT_EQ(filesHere(), filesBefore);
    EXPECT_EQ(readFileBytes("STAFF.KV1"), layoutBefore);
    EXPECT_EQ(readFileBytes("STAFF.KV2"), dataBefore);
  }

  TestDir dir;
  FileLock otherProgram;  // a second open of the lock file, as another program has it
  TestConsole tc;
  FileCabState state;
  std::vector<std::string> filesBefore;
  std::string layoutBefore;
  std::string dataBefore;
};

TEST_P(LockedDatabaseTest, IsRefusedAndTheNameAskedAgainWhileTheOtherProgramHasIt) {
  // F6 and ENTER, which would zap or store, reach only the name prompt again.
  tc.terminal.type("STAFF").enter().fkey(6).enter();
  runScreen();
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);  // refused, F6 at the prompt, refused again
  EXPECT_TRUE(centredOnRow(tc, 24, IN_USE)) << tc.screenText();
  EXPECT_EQ(tc.screenText().find(GetParam().nextStep), std::string::npos) << tc.screenText();
  EXPECT_EQ(tc.con.row(), 5);  // the prompt below the listing of the one database
  EXPECT_EQ(tc.con.col(), GetParam().nameColumn);
  EXPECT_FALSE(state.databaseLock.isHeld());
  expectNothingWritten();
}

TEST_P(LockedDatabaseTest, GetsTheDatabaseAtOnceWhenTheOtherProgramEnds) {
  // The other program ends as soon as the refusal is on the screen; ENTER then asks again for
  // the name that was refused.
  tc.terminal.watchPresents([this](const Screen& screen) {
    if (screen.rowText(24).find(IN_USE) != std::string::npos) otherProgram.release();
  });
  tc.terminal.type("STAFF").enter().enter();
  runScreen();
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_NE(tc.screenText().find(GetParam().nextStep), std::string::npos) << tc.screenText();
  EXPECT_EQ(tc.screenText().find(IN_USE), std::string::npos) << tc.screenText();
  EXPECT_TRUE(state.databaseLock.isHeld());
  EXPECT_EQ(state.databaseLock.dataPath(), "STAFF.KV2");
  FileLock third;
  EXPECT_FALSE(third.tryLock("STAFF.KV2", 1));
}

INSTANTIATE_TEST_SUITE_P(EveryDatabaseFunction, LockedDatabaseTest, testing::ValuesIn(SCREENS),
                         testing::PrintToStringParamName());

TEST(DatabaseLockTest, SorterRunsUnderTheLockAndTheMainMenuLetsItGo) {
  TestDir dir;
  writeStaff(staffRecord("BAKER", "20", "03-04-1990") + staffRecord("ADAMS", "10", "01-02-1990"));
  LockProbingRunner runner;
  TestConsole tc(fileCabinetStyle(), &runner);
  FileCabState state;
  // S, the database, field 1, ENTER after "FILE IS SORTED.", and the main menu waits.
  tc.terminal.type("S").type("STAFF").enter().type("1").enter().enter();
  tc.runUntilScriptEnds([&] { runMainMenu(tc.con, state); });
  ASSERT_EQ(runner.calls.size(), 1u);
  EXPECT_TRUE(runner.refusedWhileRunning);
  EXPECT_TRUE(runner.inheritedWhileRunning);  // SORTER keeps it should TOLVFILE be killed
  EXPECT_TRUE(centredOnRow(tc, 2, "TOLVANE FILE CABINET")) << tc.screenText();
  EXPECT_FALSE(state.databaseLock.isHeld());
  FileLock next;
  EXPECT_TRUE(next.tryLock("STAFF.KV2", 1));
}

TEST(DatabaseLockTest, AnErrorLetsGoOfTheDatabaseBeforeItIsShown) {
  TestDir dir;
  writeFileBytes("STAFF.KV1", STAFF_LAYOUT);
  std::filesystem::create_directory("STAFF.KV2");  // the data file cannot be opened
  TestConsole tc;
  FileCabState state;
  tc.terminal.type("E").type("STAFF").enter();
  tc.runUntilScriptEnds([&] { runMainMenu(tc.con, state); });
  EXPECT_NE(tc.row(25).find("Dangerous error"), std::string::npos) << tc.screenText();
  EXPECT_FALSE(state.databaseLock.isHeld());
  FileLock next;
  EXPECT_TRUE(next.tryLock("STAFF.KV2", 1));
}

// A report belongs to no database: a program on another database that edits WEEKLY keeps the
// definitions screen off it (refused, the name asked again, no file made), and once it lets go
// ENTER gets the report at once.
TEST(DatabaseLockTest, TheReportDefinitionRefusesAReportThatAnotherProgramEdits) {
  for (bool otherProgramEnds : {false, true}) {
    SCOPED_TRACE(otherProgramEnds ? "the other program ends" : "the other program keeps it");
    TestDir dir;
    writeStaff(staffRecord("ADAMS", "10", "01-02-1990"));
    FileLock otherProgram;
    ASSERT_TRUE(otherProgram.tryLock("WEEKLY.KV3", 1));
    TestConsole tc;
    FileCabState state;
    const std::string inUse = "WEEKLY is in use by another program.";
    if (otherProgramEnds) {
      tc.terminal.watchPresents([&](const Screen& screen) {
        if (screen.rowText(24).find(inUse) != std::string::npos) otherProgram.release();
      });
    }
    tc.terminal.type("STAFF").enter().type("WEEKLY").enter().enter();
    tc.runUntilScriptEnds([&] { reportDefinitionScreen(tc.con, state); });
    EXPECT_EQ(tc.terminal.takeBeeps(), otherProgramEnds ? 1 : 2);
    bool editing = tc.screenText().find("LINE/TYPE") != std::string::npos;
    EXPECT_EQ(editing, otherProgramEnds) << tc.screenText();
    EXPECT_EQ(state.reportLock.isHeld(), otherProgramEnds);
    if (!otherProgramEnds) {
      EXPECT_TRUE(centredOnRow(tc, 24, inUse)) << tc.screenText();
      EXPECT_FALSE(fileExists("WEEKLY.KV3"));
    }
  }
}

}  // namespace

// A name that a screen refuses for want of a layout is not used: no lock file is made for it,
// neither for a database without a layout file nor for one whose layout has no fields.
TEST(DatabaseLockTest, ANameRefusedForWantOfALayoutLeavesNoLockFile) {
  for (const LockedScreen& screen : SCREENS) {
    if (std::string("XZSP").find(screen.menuKey) == std::string::npos) continue;
    SCOPED_TRACE(screen.name);
    TestDir dir;
    writeFileBytes("EMPTY.KV1", "");
    TestConsole tc;
    FileCabState state;
    state.menuKey = screen.menuKey;
    tc.terminal.type("GHOST").enter().type("EMPTY").enter();
    tc.runUntilScriptEnds([&] { screen.screen(tc.con, state); });
    EXPECT_EQ(tc.terminal.takeBeeps(), 2);
    EXPECT_EQ(listFiles("*"), std::vector<std::string>{"EMPTY.KV1"});
    EXPECT_FALSE(state.databaseLock.isHeld());
  }
}
