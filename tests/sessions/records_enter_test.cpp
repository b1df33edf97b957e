// Scripted sessions of ENTER RECORDS: opening the database, the record form's fields and
// function keys, and the records it appends to the data file.
#include <gtest/gtest.h>

#include "console/screen_routines.h"
#include "filecab/app.h"
#include "filecab/database_transfer.h"
#include "sessions/records_test_support.h"

namespace {

const std::string TODAY = "12-31-1990";

class EnterRecords : public RecordsSession {
 protected:
  bool run() { return runScreen('E'); }
};

}  // namespace

TEST_F(EnterRecords, TwoRecordsOnAnEmptyFileAreRecordOneThenTwo) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("10").enter().enter();
  tc.terminal.type("BOB").enter().type("20").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "10", TODAY) + staffRecord("BOB", "20", TODAY));
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  // The third record's form is waiting on its first field, empty, with the notice of the save.
  EXPECT_EQ(tc.textAt(2, 34, 13), "ENTER RECORDS");
  EXPECT_EQ(tc.textAt(16, centerColumn(12), 12), "Enter NAME: ");
  EXPECT_EQ(tc.textAt(17, 35, 10), std::string(10, ' '));
  EXPECT_EQ(tc.textAt(23, centerColumn(11), 11), "Item saved.");
  EXPECT_EQ(state.recordCount, 2);
}

TEST_F(EnterRecords, FieldsStandAtTheirInputColumnsWithTheNumericHint) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(16, centerColumn(14), 14), "Enter AMOUNT: ");
  // AMOUNT (6 bytes) is read one position wider, for the sign, from column 37; its blank
  // content is the initial text, the extra position is shaded.
  EXPECT_EQ(tc.rowBytes(17).substr(35, 9), std::string(7, ' ') + "\xB0 ");
  EXPECT_EQ(tc.con.screen().cell(17, 36).bg, tc.con.colors.screenBg);
  EXPECT_EQ(tc.con.screen().cell(17, 37).bg, tc.con.colors.fieldBg);
  const std::string hint = "Precede with + or - for adding or subtracting to current figure.";
  int hintLength = static_cast<int>(hint.size());
  EXPECT_EQ(tc.textAt(18, centerColumn(hintLength), hintLength), hint);
  EXPECT_EQ(tc.row(23), "");
}

TEST_F(EnterRecords, DateFieldOffersTodayAtColumn35) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("10").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(16, centerColumn(13), 13), "Enter HIRED: ");
  EXPECT_EQ(tc.textAt(17, 35, 10), TODAY);
  // The numeric hint went with the numeric field.
  EXPECT_EQ(tc.row(18), "");
}

TEST_F(EnterRecords, TypedDateReplacesTheDefault) {
  writeStaff("");
  chooseStaff(tc);
  // Eight digits fill the date mask; the dashes are the mask's own.
  tc.terminal.type("ALICE").enter().type("10").enter().type("01151991");
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "10", "01-15-1991"));
}

TEST_F(EnterRecords, UnsignedFiguresAreStoredAsTypedAndCutToTheField) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("X").enter().type("007").enter().enter();
  // Seven digits fill the wider numeric input; the field keeps six of them.
  tc.terminal.type("Y").enter().type("1234567").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(), staffRecord("X", "007", TODAY) + staffRecord("Y", "123456", TODAY));
}

TEST_F(EnterRecords, EmptyFieldTwoBeepsWhileBlank) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.textAt(16, centerColumn(14), 14), "Enter AMOUNT: ");
}

TEST_F(EnterRecords, EmptyKeepsFieldsAndWritesOnTheLastField) {
  writeStaff("");
  chooseStaff(tc);
  // Field 2 is asked again after the refused ENTER, so "5" lands in AMOUNT, not in HIRED.
  tc.terminal.type("ALICE").enter().enter().type("5").enter().enter();
  // A blank first field is kept like any other.
  tc.terminal.enter().type("6").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "5", TODAY) + staffRecord("", "6", TODAY));
}

TEST_F(EnterRecords, KeysThatLeadNowhereBeep) {
  writeStaff(staffRecord("ALICE", "10", TODAY));
  chooseStaff(tc);
  // On record 2 (new) of a file of one record: F5 has no next record; F3 and F4 are not offered.
  tc.terminal.fkey(5).fkey(3).fkey(4);
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(tc.textAt(16, centerColumn(12), 12), "Enter NAME: ");
  EXPECT_EQ(tc.textAt(17, 35, 10), std::string(10, ' '));
}

TEST_F(EnterRecords, BackOnFieldOneOfRecordOneBeeps) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("A").enter().fkey(2).fkey(2);
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.textAt(16, centerColumn(12), 12), "Enter NAME: ");
  // The value typed before going back is still in the record.
  EXPECT_EQ(tc.textAt(17, 35, 10), fit("A", 10));
}

TEST_F(EnterRecords, ExitLeavesWithoutWriting) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("10").enter().fkey(1);
  EXPECT_FALSE(run());
  EXPECT_EQ(dataFile(), "");
}

TEST_F(EnterRecords, SaveWritesTheRecordWithoutTheInputItEnded) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("99").fkey(6);
  EXPECT_TRUE(run());
  // The date field was never shown, so it was never given today's date.
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "", ""));
}

TEST_F(EnterRecords, WritingARecordSteppedBackToGoesOnAtTheEnd) {
  writeStaff(staffRecord("ALICE", "10", TODAY) + staffRecord("BOB", "20", TODAY) +
             staffRecord("CAROL", "30", TODAY));
  chooseStaff(tc);
  // From the new record 4 back to record 2, which shows BOB; BETTY replaces him.
  tc.terminal.fkey(2).fkey(2).type("BETTY").enter().enter().enter();
  // The next form is a new record at the end; CAROL, the record after BETTY, stays.
  tc.terminal.type("DAVE").enter().type("4").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "10", TODAY) + staffRecord("BETTY", "20", TODAY) +
                            staffRecord("CAROL", "30", TODAY) + staffRecord("DAVE", "4", TODAY));
}

TEST_F(EnterRecords, BackAndSkipWalkTheExistingRecords) {
  writeStaff(staffRecord("ALICE", "10", TODAY) + staffRecord("BOB", "20", TODAY) +
             staffRecord("CAROL", "30", TODAY));
  chooseStaff(tc);
  // From the new record 4 back to 3 and 2, then on to 3; CAROL is the last record, so the
  // second F5 goes no further.
  tc.terminal.fkey(2).fkey(2).fkey(5).fkey(5);
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.textAt(17, 35, 10), fit("CAROL", 10));
}

TEST_F(EnterRecords, ADatabaseWithoutLayoutIsRefusedAndLeavesEmptyFiles) {
  chooseStaff(tc);
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_TRUE(fileExists("STAFF.KV1"));
  EXPECT_TRUE(fileExists("STAFF.KV2"));
  EXPECT_EQ(readFileBytes("STAFF.KV1"), "");
  EXPECT_EQ(readFileBytes("STAFF.KV2"), "");
  // The name is asked again, under a listing that now holds the empty layout file.
  EXPECT_NE(tc.screenText().find("DATABASE NAME (no extension): STAFF"), std::string::npos);
  EXPECT_FALSE(state.layoutFile.isOpen());
  EXPECT_FALSE(state.dataFile.isOpen());
}

TEST_F(EnterRecords, ANameWithADotStartsAgainWithoutCreatingFiles) {
  tc.terminal.type("A.B").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.textAt(2, 34, 13), "ENTER RECORDS");
  EXPECT_TRUE(listFiles("*").empty());
}

TEST_F(EnterRecords, TheMainMenuLeadsToTheFormAndF1BackToTheMenu) {
  writeStaff("");
  // The colour scheme, E on the menu, the database, one record written, F1 on the next one.
  tc.terminal.type("C").type("E");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("10").enter().enter();
  tc.terminal.type("BO");
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.textAt(2, 34, 13), "ENTER RECORDS");
  // The input is in the field colours of the colour scheme, white on red.
  EXPECT_EQ(tc.con.screen().cell(17, 35).fg, 7);
  EXPECT_EQ(tc.con.screen().cell(17, 35).bg, 4);
  EXPECT_EQ(tc.con.screen().cell(16, 36).bg, 1);

  TestConsole menu;
  menu.terminal.type("C").type("E");
  chooseStaff(menu);
  menu.terminal.type("BOB").enter().fkey(1);
  EXPECT_TRUE(menu.runUntilScriptEnds([&] { runFileCabinet(menu.con); }));
  EXPECT_TRUE(centredOnRow(menu, 2, "TOLVANE FILE CABINET"));
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "10", TODAY));
}

TEST_F(EnterRecords, AnIncompleteLastRecordIsKeptAndTheNewRecordFollowsIt) {
  // A 20-byte tail (of a record 26 bytes long) is completed with blanks, never overwritten.
  const std::string tail = "TAIL OF AN OLD RECOR";
  writeStaff(staffRecord("ALICE", "10", TODAY) + tail);
  chooseStaff(tc);
  tc.terminal.type("BOB").enter().type("20").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(), staffRecord("ALICE", "10", TODAY) + tail + "      " +
                            staffRecord("BOB", "20", TODAY));
  EXPECT_EQ(state.recordCount, 3);
}

// Whatever the record form's masks let through comes back byte for byte from an export imported
// into an empty copy of the database: a letter or a sign's sum in a numeric field, a date
// ended early or of the mask's other characters.
TEST_F(EnterRecords, WhatTheFormStoresExportsAndImportsIntoAnEmptyCopyByteForByte) {
  writeStaff("");
  chooseStaff(tc);
  tc.terminal.type("ALICE").enter().type("X").enter().type("1").enter();
  tc.terminal.type("BOB").enter().type("a12.5").enter().type("123").enter();
  // The sum of an adjustment is shown until ENTER; eight characters fill the date mask.
  tc.terminal.type("CARL").enter().type("-5").enter().enter().type("........");
  tc.terminal.type("DORA").enter().type("1/2").enter().type("13450000");
  tc.terminal.type("EVE").enter().type("7").enter().enter();  // today's date, as offered
  EXPECT_TRUE(run());
  state.closeAllFiles();
  const std::string entered = dataFile();
  ASSERT_EQ(entered.substr(0, 52), staffRecord("ALICE", "X", "1") + staffRecord("BOB", "A12.5", "12-3"));
  ASSERT_EQ(entered.substr(78, 26), staffRecord("DORA", "1/2", "13-45-0000")) << entered;

  FileCabState exporter;
  exporter.currentDatabase = "STAFF";
  std::string csv = exportDatabaseCsv(exporter);
  writeFileBytes("COPY.KV1", STAFF_LAYOUT);
  FileCabState importer;
  importer.currentDatabase = "COPY";
  ImportProblems problems("staff.csv");
  importDatabaseCsv(importer, csv, problems);
  EXPECT_EQ(problems.messages(), std::vector<std::string>{});
  EXPECT_EQ(problems.summary(), "COPY.KV2: 5 records added, 0 warnings.");
  EXPECT_EQ(readFileBytes("COPY.KV2"), entered);
}
