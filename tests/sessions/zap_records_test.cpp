// Session tests of "Zap records": which records go, the order of those kept, the F6 question,
// the refusals of the database choice, a stale work file and a full disk.
#include "filecab/app.h"
#include "filecab/screens.h"
#include "sessions/maintenance_session.h"

namespace {

const std::vector<int> LENGTHS{20, 8, 10, 5};

class ZapRecordsTest : public MaintenanceScreenTest {
 protected:
  void runZapScreen(TestConsole& tc) { runScreen(tc, zapRecordsScreen); }
};

std::string record(const std::vector<std::string>& values) {
  return makeRecord(LENGTHS, values);
}

TEST_F(ZapRecordsTest, DropsDeletedEmptyAndBlankRecordsAndKeepsTheOrder) {
  const std::string adams = record({"ADAMS", "1", "OSLO", "7"});
  const std::string zorro = record({"ZORRO", "2", "ALTA", "8"});  // a capital Z is a name
  const std::string baker = record({"BAKER", "3", "BODO", "9"});
  const std::string clark = record({"CLARK", "4", "", "10"});
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords({
                                  std::string(43, 'z'),  // deleted
                                  adams,
                                  record({" LEADING BLANK", "5", "ALTA"}),  // field 1 starts blank
                                  zorro,
                                  std::string(43, '\0'),                   // never filled
                                  std::string(1, '\0') + baker.substr(1),  // first byte zero
                                  baker,
                                  record({"", "6", "BODO", "11"}),  // field 1 empty
                                  clark,
                                  std::string(43, 'z'),
                              }));
  const std::string layout = readFileBytes("STAFF.KV1");
  TestConsole tc;
  tc.terminal.type("STAFF").enter().fkey(6).enter();
  runZapScreen(tc);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords({adams, zorro, baker, clark}));
  EXPECT_EQ(readFileBytes("STAFF.KV1"), layout);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"}));
  EXPECT_TRUE(centredOnRow(tc, 14, "Record # 10"));
  EXPECT_TRUE(centredOnRow(tc, 15, "Old information zapped.  File reorganized."));
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  EXPECT_TRUE(tc.terminal.finished());
}

TEST_F(ZapRecordsTest, RewritesAFileWithNothingToDropUnchanged) {
  writeLayout("STAFF", LENGTHS);
  std::vector<std::string> kept;
  for (const std::string& r : sampleRecords(30)) {
    if (r[0] != 'z') kept.push_back(r);
  }
  writeFileBytes("STAFF.KV2", joinRecords(kept));
  TestConsole tc;
  tc.terminal.type("STAFF").enter().fkey(6).enter();
  runZapScreen(tc);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), joinRecords(kept));
}

TEST_F(ZapRecordsTest, ShowsTheChoiceAndTheQuestion) {
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", "");
  TestConsole tc;
  tc.terminal.type("STAFF").enter();
  runZapScreen(tc);
  EXPECT_TRUE(centredOnRow(tc, 2, "Zap records"));
  EXPECT_EQ(tc.textAt(4, 1, 9), "STAFF.KV2");  // the data files are listed
  EXPECT_EQ(tc.textAt(5, 10, 30 + 5), "DATABASE NAME (no extension): STAFF");
  EXPECT_TRUE(centredOnRow(tc, 20, "F1 to EXIT or F6 to ZAP! "));
  EXPECT_EQ(tc.con.row(), 20);
  EXPECT_EQ(tc.con.col(), centerColumn(25) + 25);
}

TEST_F(ZapRecordsTest, OnlyF6ZapsAndF1LeavesWithoutChange) {
  const std::vector<std::string> records = sampleRecords(20);
  for (bool zap : {false, true}) {
    SCOPED_TRACE(zap ? "F6" : "F1");
    writeLayout("STAFF", LENGTHS);
    writeFileBytes("STAFF.KV2", joinRecords(records));
    TestConsole tc;
    tc.terminal.type("STAFF").enter();
    tc.terminal.enter().type("Y").type("z").fkey(2).fkey(3).fkey(4).fkey(5);
    tc.terminal.fkey(zap ? 6 : 1);
    if (zap) tc.terminal.enter();
    runZapScreen(tc);
    EXPECT_EQ(tc.terminal.takeBeeps(), 7);
    EXPECT_TRUE(tc.terminal.finished());
    EXPECT_EQ(readFileBytes("STAFF.KV2").size(), zap ? 18 * 43u : 20 * 43u);
    EXPECT_FALSE(fileExists("STAFF.TMP"));
  }
}

TEST_F(ZapRecordsTest, AsksAgainForANameWithAPointOrADatabaseWithoutLayout) {
  writeFileBytes("LOST.KV2", std::string(43, 'A'));  // a data file whose layout is gone
  writeFileBytes("EMPTY.KV1", "");
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords({std::string(43, 'z'), record({"KEPT"})}));
  TestConsole tc;
  tc.terminal.type("LOST").enter().type("EMPTY").enter().type("ST.AFF").enter();
  tc.terminal.type("STAFF").enter().fkey(6).enter();
  runZapScreen(tc);
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), record({"KEPT"}));
  EXPECT_EQ(readFileBytes("LOST.KV2"), std::string(43, 'A'));
  EXPECT_EQ(filesHere(),
            (std::vector<std::string>{"EMPTY.KV1", "LOST.KV2", "STAFF.KV1", "STAFF.KV2"}));
}

TEST_F(ZapRecordsTest, AStaleWorkFileAddsNothing) {
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", record({"ONE"}));
  writeFileBytes("STAFF.TMP", std::string(430, 'Q'));
  TestConsole tc;
  tc.terminal.type("STAFF").enter().fkey(6).enter();
  runZapScreen(tc);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), record({"ONE"}));
  EXPECT_FALSE(fileExists("STAFF.TMP"));
}

TEST_F(ZapRecordsTest, ShowsTheRecordNumberWhileTheCopyRuns) {
  writeLayout("STAFF", LENGTHS);
  writeFileBytes("STAFF.KV2", joinRecords(sampleRecords(2100)));
  TestConsole tc;
  ShownRow row14(tc, 14);
  tc.terminal.type("STAFF").enter().fkey(6);
  runZapScreen(tc);
  EXPECT_TRUE(row14.wasShownCentred("Record # 1"));
  EXPECT_TRUE(row14.wasShownCentred("Record # 2049"));
  EXPECT_TRUE(row14.wasShownCentred("Record # 2100"));
}

class ZapOnAFullDisk : public FullDiskTest {};

TEST_P(ZapOnAFullDisk, LeavesTheDataFileAsItWasAndReturnsToTheMainMenu) {
  runOnAFullDisk(
      [](ScriptedTerminal& keys) { keys.type("C").type("Z").type("BIG").enter().fkey(6); },
      expectDiskFullError, "BIG.TMP");
}

INSTANTIATE_TEST_SUITE_P(Disk, ZapOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);

}  // namespace
