// Scripted sessions of DELETE RECORDS: the found record shown for confirmation, the deletion
// mark written in place, and the answers that change nothing.
#include <gtest/gtest.h>

#include "console/screen_routines.h"
#include "sessions/records_test_support.h"

namespace {

const std::string ALICE = staffRecord("ALICE", "10", "01-01-1990");
const std::string BOB = staffRecord("BOB", "20", "02-01-1990");
const std::string CAROL = staffRecord("CAROL", "30", "03-01-1990");
const std::string DELETED_RECORD(STAFF_RECORD_LENGTH, 'z');
const std::string QUESTION = "IS THIS THE RIGHT ONE (Y/N)? ";

class DeleteRecords : public RecordsSession {
 protected:
  bool run() { return runScreen('D'); }
};

}  // namespace

TEST_F(DeleteRecords, TheFoundRecordIsShownForConfirmation) {
  writeStaff(ALICE + BOB + CAROL);
  chooseStaff(tc);
  searchFor(tc, "1", "BOB");
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(2, 33, 15), "VERIFY DELETION");
  // Each field as stored, full length, centred: three fields, three rows.
  EXPECT_TRUE(centredOnRow(tc, 5, fit("BOB", 10)));
  EXPECT_TRUE(centredOnRow(tc, 6, fit("20", 6)));
  EXPECT_TRUE(centredOnRow(tc, 7, "02-01-1990"));
  EXPECT_EQ(tc.row(8), "");
  EXPECT_EQ(tc.textAt(12, 1, 29), QUESTION);
  EXPECT_EQ(tc.rowBytes(12)[29], '\xB0');
}

TEST_F(DeleteRecords, YesFillsTheRecordWithTheDeletionMark) {
  writeStaff(ALICE + BOB + CAROL);
  chooseStaff(tc);
  searchFor(tc, "1", "BOB");
  tc.terminal.type("y");
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(15, 1, 8), "DELETED!");
  EXPECT_EQ(tc.textAt(24, 29, 24), "Press ENTER to continue.");
  EXPECT_EQ(dataFile(), ALICE + DELETED_RECORD + CAROL);
  state.databaseLock.release();  // the first run is over

  // ENTER ends the screen. (The file is no longer sorted after BOB, so the next one deleted is
  // record 1, which every search tests first.)
  TestConsole again;
  FileCabState againState;
  chooseStaff(again);
  searchFor(again, "1", "ALICE");
  again.terminal.type("Y").enter();
  EXPECT_FALSE(runRecordsScreen(again, againState, 'D'));
  EXPECT_EQ(dataFile(), DELETED_RECORD + DELETED_RECORD + CAROL);
}

TEST_F(DeleteRecords, AnyOtherAnswerChangesNothing) {
  for (const std::string answer : {"N", "x", " "}) {
    SCOPED_TRACE("answer '" + answer + "'");
    TestDir caseDir;
    TestConsole caseTc;
    FileCabState caseState;
    writeStaff(ALICE + BOB + CAROL);
    chooseStaff(caseTc);
    searchFor(caseTc, "1", "ALICE");
    caseTc.terminal.type(answer);
    EXPECT_FALSE(runRecordsScreen(caseTc, caseState, 'D'));
    EXPECT_EQ(readFileBytes("STAFF.KV2"), ALICE + BOB + CAROL);
    EXPECT_EQ(caseTc.terminal.takeBeeps(), 0);
  }
}

TEST_F(DeleteRecords, FunctionKeysAndEnterBeepUntilExit) {
  writeStaff(ALICE + BOB + CAROL);
  chooseStaff(tc);
  searchFor(tc, "1", "CAROL");
  tc.terminal.fkey(2).fkey(3).fkey(4).fkey(5).fkey(6).enter().fkey(1);
  EXPECT_FALSE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 6);
  EXPECT_EQ(dataFile(), ALICE + BOB + CAROL);
}

TEST_F(DeleteRecords, OnlyTheFirstFiveFieldsAreShown) {
  std::string layout;
  for (const char* heading : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"}) {
    layout += layoutRecord(heading, "C", "2");
  }
  writeFileBytes("WIDE.KV1", layout);
  writeFileBytes("WIDE.KV2", "AABBCCDDEEFF");
  tc.terminal.type("WIDE").enter();
  searchFor(tc, "1", "AA");
  EXPECT_TRUE(run());
  for (int row = 5; row <= 9; ++row) {
    EXPECT_TRUE(centredOnRow(tc, row, std::string(2, static_cast<char>('A' + row - 5))));
  }
  EXPECT_EQ(tc.row(10), "");
  // Again, keeping the current database, and deleting this time.
  tc.terminal.enter();
  searchFor(tc, "1", "AA");
  tc.terminal.type("Y").enter();
  EXPECT_FALSE(run());
  EXPECT_EQ(readFileBytes("WIDE.KV2"), std::string(12, 'z'));
}
