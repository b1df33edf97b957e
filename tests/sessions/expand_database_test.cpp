// Session tests of "EXPAND DATABASE": the copy to a new record length byte for byte, the
// refusals of the length prompt, a stale work file and a full disk.
#include "filecab/app.h"
#include "filecab/screens.h"
#include "sessions/maintenance_session.h"
#include "storage/file_lock.h"

namespace {

const std::vector<int> LENGTHS{20, 8, 10, 5};

class ExpandDatabaseTest : public MaintenanceScreenTest {
 protected:
  void runExpandScreen(TestConsole& tc) { runScreen(tc, expandDatabaseScreen); }
};

TEST_F(ExpandDatabaseTest, CopiesEveryRecordToTheNewLengthByteForByte) {
  const std::vector<std::string> records = sampleRecords(12);
  for (int newLength : {60, 30, 43}) {
    SCOPED_TRACE("new length " + std::to_string(newLength));
    writeLayout("STAFF", LENGTHS);
    const std::string layout = readFileBytes("STAFF.KV1");
    writeFileBytes("STAFF.KV2", joinRecords(records));
    TestConsole tc;
    tc.terminal.type("STAFF").enter().type(std::to_string(newLength)).enter().enter();
    runExpandScreen(tc);
    std::string expected;
    for (const std::string& r : records) {
      std::string fitted = r.substr(0, static_cast<size_t>(newLength));
      fitted.resize(static_cast<size_t>(newLength), ' ');
      expected += fitted;
    }
    EXPECT_EQ(readFileBytes("STAFF.KV2"), expected);
    EXPECT_EQ(readFileBytes("STAFF.KV1"), layout);
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"}));
    EXPECT_EQ(tc.textAt(10, 35, 9), "REC#  12 ");
    EXPECT_TRUE(
        centredOnRow(tc, 15, "File now expanded.  Be sure to update CREATE DATABASE to conform"));
    EXPECT_TRUE(
        centredOnRow(tc, 16, "to the new file size (add desired field names to database)."));
    EXPECT_TRUE(
        centredOnRow(tc, 17, "WARNING!!!  FAILING TO DO THIS WILL RESULT IN SERIOUS ERRORS!"));
    EXPECT_EQ(tc.terminal.takeBeeps(), 0);
    EXPECT_TRUE(tc.terminal.finished());
  }
}

TEST_F(ExpandDatabaseTest, AnIncompleteLastRecordIsCopiedNotDropped) {
  // After an earlier change of length the file may end in part of a record; its bytes survive.
  const std::vector<std::string> records = sampleRecords(3);
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords(records) + "TAIL");
  TestConsole tc;
  tc.terminal.type("STAFF").enter().type("50").enter().enter();
  runExpandScreen(tc);
  std::string expected;
  for (const std::string& r : records) expected += r + std::string(7, ' ');
  expected += "TAIL" + std::string(46, ' ');
  EXPECT_EQ(readFileBytes("STAFF.KV2"), expected);
}

TEST_F(ExpandDatabaseTest, OffersTheOldLengthButRefusesEnterOnIt) {
  writeLayout("STAFF", LENGTHS);
  const std::string data = joinRecords(sampleRecords(5));
  writeFileBytes("STAFF.KV2", data);
  TestConsole tc;
  tc.terminal.type("STAFF").enter().enter();
  runExpandScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  // Asked again two lines further down, with the old length offered again.
  EXPECT_TRUE(centredOnRow(tc, 7, "Enter new record length: "));
  EXPECT_EQ(tc.textAt(9, centerColumn(25), 25 + 2), "Enter new record length: 43");
  EXPECT_EQ(readFileBytes("STAFF.KV2"), data);
}

TEST_F(ExpandDatabaseTest, RefusesLengthsThatAreNotWholeNumbersAboveZero) {
  writeLayout("STAFF", LENGTHS);
  const std::string data = joinRecords(sampleRecords(5));
  writeFileBytes("STAFF.KV2", data);
  TestConsole tc;
  tc.terminal.type("STAFF").enter();
  for (const std::string typed : {"0", "0000", "ABC", "12A", "4.5", "-5", " "})
    tc.terminal.type(typed).enter();
  tc.terminal.fkey(3).fkey(4).fkey(5).fkey(6).fkey(1);
  runExpandScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 11);
  EXPECT_TRUE(tc.terminal.finished());
  EXPECT_EQ(readFileBytes("STAFF.KV2"), data);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"}));
}

TEST_F(ExpandDatabaseTest, RefusesLengthsLongerThanAnyLayoutCanDescribe) {
  // 200 fields of at most 79 bytes: no layout describes a record longer than 15,800 bytes.
  writeLayout("STAFF", LENGTHS);
  const std::vector<std::string> records = sampleRecords(3);
  writeFileBytes("STAFF.KV2", joinRecords(records));
  TestConsole tc;
  tc.terminal.type("STAFF").enter();
  tc.terminal.type("99999").type("15801");  // five digits fill the input by themselves
  runExpandScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 2);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords(records));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"}));

  // The longest length a layout can describe is taken.
  TestConsole longest;
  longest.terminal.type("STAFF").enter().type("15800");
  runExpandScreen(longest);
  EXPECT_EQ(longest.terminal.takeBeeps(), 0);
  std::string expected;
  for (const std::string& r : records) expected += r + std::string(15800 - r.size(), ' ');
  EXPECT_EQ(readFileBytes("STAFF.KV2"), expected);
}

TEST_F(ExpandDatabaseTest, BackAsksForTheDatabaseAgainAndRefusesOneWithoutLayout) {
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords(sampleRecords(3)));
  writeLayout("CLUB", {4});
  writeFileBytes("CLUB.KV2", "ABCDEFGH");
  TestConsole tc;
  tc.terminal.type("STAFF").enter().fkey(2);
  tc.terminal.type("NOPE").enter();  // no layout: refused
  tc.terminal.type("CLUB").enter().type("6").enter().enter();
  runExpandScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(readFileBytes("CLUB.KV2"), "ABCD  EFGH  ");
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords(sampleRecords(3)));
  EXPECT_FALSE(fileExists("NOPE.KV1"));
  EXPECT_FALSE(fileExists("NOPE.KV2"));
}

TEST_F(ExpandDatabaseTest, AStaleWorkFileAddsNothing) {
  writeLayout("STAFF", LENGTHS);
  const std::vector<std::string> records = sampleRecords(3);
  writeFileBytes("STAFF.KV2", joinRecords(records));
  writeFileBytes("TEMPFILE.TMP", std::string(500, 'Q'));
  TestConsole tc;
  tc.terminal.type("STAFF").enter().type("43").enter().enter();
  runExpandScreen(tc);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords(records));
  EXPECT_FALSE(fileExists("TEMPFILE.TMP"));
}

TEST_F(ExpandDatabaseTest, AWorkFileThatAnotherProgramIsWritingIsLeftAlone) {
  // Another TOLVFILE, expanding another database of this folder, is half-way through its copy:
  // it holds the work file's lock, and TEMPFILE.TMP holds what it has copied so far.
  writeLayout("STAFF", LENGTHS);
  const std::vector<std::string> records = sampleRecords(3);
  writeFileBytes("STAFF.KV2", joinRecords(records));
  writeFileBytes("TEMPFILE.TMP", std::string(90, 'Q'));
  FileLock otherProgram;
  ASSERT_TRUE(otherProgram.tryLock("TEMPFILE.TMP", 1));
  TestConsole tc;
  tc.terminal.type("STAFF").enter().type("60").enter().enter();
  try {
    runExpandScreen(tc);
    ADD_FAILURE() << "the expand went on";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.errorNumber(), 55);
  }
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords(records));
  EXPECT_EQ(readFileBytes("TEMPFILE.TMP"), std::string(90, 'Q')) << "the other program's copy";
}

TEST_F(ExpandDatabaseTest, ShowsTheRecordNumberWhileTheCopyRuns) {
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords(sampleRecords(2100)));
  TestConsole tc;
  ShownRow row10(tc, 10);
  tc.terminal.type("STAFF").enter().type("60").enter();
  runExpandScreen(tc);
  // The user sees the copy begin and go on, not only its end.
  EXPECT_TRUE(row10.wasShown(35, "REC#  1"));
  EXPECT_TRUE(row10.wasShown(35, "REC#  2049"));
  EXPECT_TRUE(row10.wasShown(35, "REC#  2100"));
}

class ExpandOnAFullDisk : public FullDiskTest {};

TEST_P(ExpandOnAFullDisk, LeavesTheDataFileAsItWasAndReturnsToTheMainMenu) {
  runOnAFullDisk(
      [](ScriptedTerminal& keys) {
        keys.type("C").type("X").type("BIG").enter().type("60").enter();
      },
      expectDiskFullError, "TEMPFILE.TMP");
}

INSTANTIATE_TEST_SUITE_P(Disk, ExpandOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);

}  // namespace
