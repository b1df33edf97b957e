// The ".KV2" data file byte for byte: records written by the record screens from a layout of
// character, numeric and date fields, a deleted record, and a hand-written file read back.
#include <gtest/gtest.h>

#include "sessions/records_test_support.h"

namespace {

// NAME C 10, AMOUNT N 6 with picture "#,###.##", HIRED D 10, as the layout file holds them.
const std::string LAYOUT_BYTES =
    "NAME                C10                 "
    "AMOUNT              N6 #,###.##         "
    "HIRED               D10                 ";

}  // namespace

TEST(RecordsFormat, EnteredAndDeletedRecordsAreStoredByteForByte) {
  TestDir dir;
  ASSERT_EQ(LAYOUT_BYTES.size(), 120u);
  writeFileBytes("STAFF.KV1", LAYOUT_BYTES);

  TestConsole enter;
  FileCabState state;
  enter.terminal.type("STAFF").enter();
  enter.terminal.type("ALICE").enter().type("1234.5").enter().enter();
  enter.terminal.type("BOB").enter().type("007").enter().type("01151991");
  // An adjustment on a blank figure, its pause, then ENTER keeps today's date.
  enter.terminal.type("CAROL").enter().type("-3").enter().enter().enter();
  enter.terminal.fkey(1);
  EXPECT_FALSE(runRecordsScreen(enter, state, 'E'));

  const std::string entered =
      "ALICE     1234.512-31-1990"
      "BOB       007   01-15-1991"
      "CAROL     -3    12-31-1990";
  EXPECT_EQ(readFileBytes("STAFF.KV2"), entered);

  TestConsole remove;
  remove.terminal.enter().type("1").enter().type("BOB").enter().type("Y").enter();
  EXPECT_FALSE(runRecordsScreen(remove, state, 'D'));
  EXPECT_EQ(readFileBytes("STAFF.KV2"),
            "ALICE     1234.512-31-1990"
            "zzzzzzzzzzzzzzzzzzzzzzzzzz"
            "CAROL     -3    12-31-1990");
  EXPECT_EQ(readFileBytes("STAFF.KV1"), LAYOUT_BYTES);
}

TEST(RecordsFormat, ARecordNobodyFilledIsBlanks) {
  TestDir dir;
  writeFileBytes("STAFF.KV1", LAYOUT_BYTES);
  TestConsole tc;
  FileCabState state;
  tc.terminal.type("STAFF").enter().fkey(6).fkey(6);
  EXPECT_TRUE(runRecordsScreen(tc, state, 'E'));
  EXPECT_EQ(readFileBytes("STAFF.KV2"), std::string(2 * 26, ' '));
}

TEST(RecordsFormat, AHandWrittenFileReadsBackFieldByField) {
  TestDir dir;
  writeFileBytes("STAFF.KV1", LAYOUT_BYTES);
  // Three records and the start of a fourth that a record count does not include.
  writeFileBytes("STAFF.KV2",
                 "ALICE     1234.512-31-1990"
                 "zzzzzzzzzzzzzzzzzzzzzzzzzz"
                 "CAROL     -3    01-15-1991"
                 "DAVE");
  FileCabState state;
  state.currentDatabase = "STAFF";
  openLayout(state);
  openData(state);
  EXPECT_EQ(state.fieldCount, 3);
  EXPECT_EQ(state.recordLength, 26);
  EXPECT_EQ(state.recordCount, 3);
  EXPECT_EQ(fieldColumn(state, 1), 1);
  EXPECT_EQ(fieldColumn(state, 2), 11);
  EXPECT_EQ(fieldColumn(state, 3), 17);

  readRecord(state, 3);
  EXPECT_EQ(fieldText(state, 1), "CAROL     ");
  EXPECT_EQ(fieldText(state, 2), "-3    ");
  EXPECT_EQ(fieldText(state, 3), "01-15-1991");
  readRecord(state, 2);
  EXPECT_EQ(fieldText(state, 2), "zzzzzz");
}
