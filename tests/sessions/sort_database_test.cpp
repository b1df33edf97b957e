// Session tests of "SORT DATABASE": the arguments SORTER gets, the refusals, the real SORTER's
// order, a full disk and a database name full of shell characters.
#include <sys/stat.h>

#include <cstdlib>

#include "filecab/app.h"
#include "filecab/screens.h"
#include "sessions/maintenance_session.h"

namespace {

const std::vector<int> LENGTHS{20, 8, 10, 5};

class SortDatabaseTest : public MaintenanceScreenTest {
 protected:
  void runSortScreen(TestConsole& tc) { runScreen(tc, sortDatabaseScreen); }
};

// The sort arguments for one field of a layout.
struct SortCase {
  std::vector<int> lengths;
  std::string field;
  std::string recordLengthArgument;
  std::string keyArgument;
};

TEST_F(SortDatabaseTest, PassesTheRecordLengthAndTheKeyColumnOfTheField) {
  const std::vector<SortCase> cases = {
      {LENGTHS, "1", "/F43", "/1"},
      {LENGTHS, "2", "/F43", "/21"},
      {LENGTHS, "3", "/F43", "/29"},
      {LENGTHS, "4", "/F43", "/39"},
      // A last field of length 1 starts at the last byte: SORTER then keys the whole record.
      {{20, 8, 10, 1}, "4", "/F39", "/39"},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE("field " + c.field + " of a record of " + c.recordLengthArgument);
    writeLayout("STAFF", c.lengths);
    FakeProcessRunner sorter;
    sorter.result.output = "SORTER SAYS HELLO\n";
    TestConsole tc(fileCabinetStyle(), &sorter);
    tc.terminal.type("STAFF").enter().type(c.field).enter().enter();
    runSortScreen(tc);
    ASSERT_EQ(sorter.calls.size(), 1u);
    EXPECT_EQ(sorter.calls[0], (std::vector<std::string>{"SORTER", "STAFF.KV2",
                                                         c.recordLengthArgument, c.keyArgument}));
    EXPECT_EQ(tc.row(10), "SORTER SAYS HELLO");
    EXPECT_TRUE(centredOnRow(tc, 20, "FILE IS SORTED."));
    EXPECT_EQ(tc.terminal.takeBeeps(), 0);
    EXPECT_TRUE(tc.terminal.finished());
  }
}

TEST_F(SortDatabaseTest, ShowsTheChoiceAndTheFieldPromptCentred) {
  writeLayout("STAFF", LENGTHS);
  TestConsole tc;
  tc.terminal.type("STAFF").enter();
  runSortScreen(tc);
  EXPECT_TRUE(centredOnRow(tc, 2, "SORT DATABASE"));
  EXPECT_EQ(tc.textAt(4, 1, 9), "STAFF.KV1");
  EXPECT_TRUE(centredOnRow(tc, 5, "DATABASE NAME (no extension): "));
  EXPECT_EQ(tc.textAt(5, centerColumn(30) + 30, 5), "STAFF");
  // Two lines further down than the name, the answer read right after the prompt.
  EXPECT_TRUE(centredOnRow(tc, 7, "Enter field number to sort on: "));
  EXPECT_EQ(tc.con.row(), 7);
  EXPECT_EQ(tc.con.col(), centerColumn(31) + 31);
}

TEST_F(SortDatabaseTest, RefusesAnythingButTheNumberOfAField) {
  writeLayout("STAFF", LENGTHS);
  FakeProcessRunner sorter;
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("STAFF").enter();
  tc.terminal.type("0").enter();  // no field 0
  tc.terminal.type("5").enter();  // the layout has four fields
  tc.terminal.type("999");        // fills the field by itself
  tc.terminal.type("1.5");        // not a whole number
  tc.terminal.type("-").enter();
  tc.terminal.enter();  // nothing typed
  tc.terminal.fkey(3).fkey(4).fkey(5).fkey(6);
  tc.terminal.fkey(1);
  runSortScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 10);
  EXPECT_TRUE(sorter.calls.empty());
  EXPECT_TRUE(tc.terminal.finished());
  // Every refusal asks again two lines further down: the question scrolls up the screen.
  EXPECT_EQ(tc.con.row(), 24);
}

TEST_F(SortDatabaseTest, BackGoesToTheDatabaseNameAgain) {
  writeLayout("STAFF", LENGTHS);
  writeLayout("CLUB", {10, 10});
  FakeProcessRunner sorter;
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("STAFF").enter().fkey(2).type("CLUB").enter().type("2").enter().enter();
  runSortScreen(tc);
  ASSERT_EQ(sorter.calls.size(), 1u);
  EXPECT_EQ(sorter.calls[0], (std::vector<std::string>{"SORTER", "CLUB.KV2", "/F20", "/11"}));
  EXPECT_EQ(state.currentDatabase, "CLUB");
}

TEST_F(SortDatabaseTest, RefusesADatabaseWithoutLayoutAndANameWithAPoint) {
  writeFileBytes("EMPTY.KV1", "");
  writeLayout("STAFF", LENGTHS);
  FakeProcessRunner sorter;
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("NOPE").enter();   // no layout file at all
  tc.terminal.type("EMPTY").enter();  // a layout without fields
  tc.terminal.type("ST.AFF").enter();
  tc.terminal.type("STAFF").enter().type("1").enter().enter();
  runSortScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  ASSERT_EQ(sorter.calls.size(), 1u);
  EXPECT_EQ(sorter.calls[0][1], "STAFF.KV2");
  // Refusing a name leaves no files of that name behind.
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"EMPTY.KV1", "STAFF.KV1"}));
}

TEST_F(SortDatabaseTest, SaysSoWhenSorterFails) {
  writeLayout("STAFF", LENGTHS);
  FakeProcessRunner sorter;
  sorter.result = ProcessResult{true, 1, "ABORT -- NO ROOM\n", ""};
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("STAFF").enter().type("1").enter();
  runSortScreen(tc);
  EXPECT_EQ(tc.row(10), "ABORT -- NO ROOM");
  EXPECT_EQ(tc.row(20).find("FILE IS SORTED."), std::string::npos);
  EXPECT_NE(tc.row(20).find("SORT FAILED."), std::string::npos);
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
}

TEST_F(SortDatabaseTest, AFileExpandedWithoutItsLayoutIsRefusedAndKeptAsItWas) {
  // After EXPAND to 50 bytes and before the layout is updated, the file is no whole number of
  // the layout's 43-byte records: SORTER stops without touching it, and the screen says so.
  ASSERT_SORTER_WORKS();
  writeLayout("STAFF", LENGTHS);
  std::string expanded;
  for (const std::string& r : sampleRecords(3)) expanded += r + std::string(7, ' ');
  writeFileBytes("STAFF.KV2", expanded);
  SystemProcessRunner sorter = builtSorter();
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("STAFF").enter().type("1").enter();
  runSortScreen(tc);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), expanded);
  EXPECT_NE(tc.screenText().find("ABORT -- Incomplete record at end of input"), std::string::npos)
      << tc.screenText();
  EXPECT_NE(tc.row(20).find("SORT FAILED."), std::string::npos) << tc.screenText();
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
}

TEST_F(SortDatabaseTest, ASorterThatCannotStartIsAFailedSortAndTheProgramGoesOn) {
  writeLayout("STAFF", LENGTHS);
  const std::string data = joinRecords(sampleRecords(5));
  writeFileBytes("STAFF.KV2", data);
  SystemProcessRunner nowhere({"/nonexistent-folder"});
  TestConsole tc(fileCabinetStyle(), &nowhere);
  tc.terminal.type("C").type("S").type("STAFF").enter().type("1").enter();
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.row(10), "Cannot start SORTER: No such file or directory");
  EXPECT_TRUE(centredOnRow(tc, 20, "SORT FAILED.  THE FILE IS NOT SORTED.")) << tc.screenText();
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), data);

  // ENTER leads back to the main menu, not out of the program.
  TestConsole after(fileCabinetStyle(), &nowhere);
  after.terminal.type("C").type("S").type("STAFF").enter().type("1").enter().enter();
  EXPECT_TRUE(after.runUntilScriptEnds([&] { runFileCabinet(after.con); }));
  EXPECT_TRUE(centredOnRow(after, 2, "TOLVANE FILE CABINET")) << after.screenText();
  EXPECT_EQ(readFileBytes("STAFF.KV2"), data);
}

// Sorts the sample database STAFF on one field with the real SORTER.
void sortWithSorter(FileCabState& state, const std::string& field) {
  SystemProcessRunner sorter = builtSorter();
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("STAFF").enter().type(field).enter().enter();
  tc.runUntilScriptEnds([&] { sortDatabaseScreen(tc.con, state); });
  EXPECT_TRUE(centredOnRow(tc, 20, "FILE IS SORTED.")) << tc.screenText();
}

TEST_F(SortDatabaseTest, SorterOrdersTheRecordsOnTheFieldAndPutsDeletedOnesLast) {
  ASSERT_SORTER_WORKS();
  const std::vector<std::string> records = sampleRecords(60);
  for (auto [field, column] : std::vector<std::pair<std::string, size_t>>{{"1", 1}, {"3", 29}}) {
    SCOPED_TRACE("field " + field);
    writeLayout("STAFF", LENGTHS);
    writeFileBytes("STAFF.KV2", joinRecords(records));
    sortWithSorter(state, field);
    std::vector<std::string> sorted = splitRecords(readFileBytes("STAFF.KV2"), 43);
    EXPECT_EQ(sorted, sortedOnColumn(records, column));
    ASSERT_EQ(sorted.size(), 60u);
    for (size_t i = 54; i < 60; ++i) EXPECT_EQ(sorted[i], std::string(43, 'z'));
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"}));
  }
}

TEST_F(SortDatabaseTest, SorterKeysTheWholeRecordForALastFieldOfLengthOne) {
  ASSERT_SORTER_WORKS();
  const std::vector<int> lengths{20, 8, 10, 1};
  std::vector<std::string> records;
  for (const std::string& r : sampleRecords(30))
    records.push_back(r.substr(0, 38) + "ZYX"[r[0] % 3]);
  writeLayout("STAFF", lengths);
  writeFileBytes("STAFF.KV2", joinRecords(records));
  sortWithSorter(state, "4");
  std::vector<std::string> sorted = splitRecords(readFileBytes("STAFF.KV2"), 39);
  EXPECT_EQ(sorted, sortedOnColumn(records, 1));
  EXPECT_NE(sorted, sortedOnColumn(records, 39));
}

TEST_F(SortDatabaseTest, ANameWithBlanksAndShellCharactersSortsAndRunsNothingElse) {
  ASSERT_SORTER_WORKS();
  // Commands that a shell would run for "A;B&C.KV2" (and "A B"), each leaving a mark.
  const std::filesystem::path planted = dir.path() / "planted";
  const std::filesystem::path marks = dir.path() / "marks";
  std::filesystem::create_directories(planted);
  std::filesystem::create_directories(marks);
  for (const std::string command : {"A", "B", "C.KV2", "SORTER"}) {
    std::filesystem::path script = planted / command;
    writeFileBytes(script.string(), "#!/bin/sh\ntouch '" + (marks / command).string() + "'\n");
    ::chmod(script.c_str(), 0755);
  }
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (planted.string() + ":" + oldPath).c_str(), 1);

  const std::vector<std::string> records = sampleRecords(25);
  for (const std::string name : {"A;B&C", "A B"}) {
    SCOPED_TRACE(name);
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directory(dir.path() / "work");
    std::filesystem::current_path(dir.path() / "work");
    writeLayout(name, LENGTHS);
    writeFileBytes(name + ".KV2", joinRecords(records));
    SystemProcessRunner sorter = builtSorter();
    TestConsole tc(fileCabinetStyle(), &sorter);
    tc.terminal.type(name).enter().type("3").enter().enter();
    tc.runUntilScriptEnds([&] { sortDatabaseScreen(tc.con, state); });
    EXPECT_EQ(splitRecords(readFileBytes(name + ".KV2"), 43), sortedOnColumn(records, 29));
    EXPECT_EQ(filesHere(), (std::vector<std::string>{name + ".KV1", name + ".KV2"}));
    EXPECT_TRUE(std::filesystem::is_empty(marks));
    std::filesystem::current_path(dir.path());
    std::filesystem::remove_all(dir.path() / "work");
  }
  ::setenv("PATH", oldPath.c_str(), 1);
}

class SortOnAFullDisk : public FullDiskTest {};

TEST_P(SortOnAFullDisk, LeavesTheDataFileAsItWasAndReturnsToTheMainMenu) {
  ASSERT_SORTER_WORKS();
  SystemProcessRunner sorter = builtSorter();
  // SORTER's own temporary file stays on disk after it gave up; the program has none.
  runOnAFullDisk(
      [](ScriptedTerminal& keys) {
        keys.type("C").type("S").type("BIG").enter().type("1").enter();
      },
      [](TestConsole& tc) {
        EXPECT_NE(tc.row(20).find("SORT FAILED."), std::string::npos) << tc.screenText();
      },
      "", &sorter);
}

INSTANTIATE_TEST_SUITE_P(Disk, SortOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);

}  // namespace
