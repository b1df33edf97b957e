// Scripted sessions of UPDATE RECORDS: the search questions, the binary searches on a sorted
// file, the record form on the found record and the "+"/"-" adjustment of a figure.
#include <gtest/gtest.h>

#include "console/screen_routines.h"
#include "sessions/records_test_support.h"

namespace {

const std::string TODAY = "12-31-1990";
const std::string NOT_FOUND = "ITEM NOT FOUND. MAKE SURE FILE IS SORTED AND DATA CORRECTLY ENTERED";

// Four records sorted on every field; with four records the halving never reads record 1.
const std::string SORTED_STAFF =
    staffRecord("ALICE", "10", "01-01-1990") + staffRecord("BOB", "20", "02-01-1990") +
    staffRecord("CAROL", "30", "03-01-1990") + staffRecord("DAVE", "40", "04-01-1990");

// Writes the sorted STAFF file and scripts the search for ALICE and ENTER on her NAME, so that
// the next keys go to her AMOUNT (10).
void reachAliceAmount(TestConsole& tc) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "ALICE");
  tc.terminal.enter();
}

class UpdateRecords : public RecordsSession {
 protected:
  bool run() { return runScreen('U'); }
  // The NAME field of the form, at its input column.
  std::string shownName() { return tc.textAt(17, 35, 10); }
};

}  // namespace

TEST_F(UpdateRecords, SearchScreenAsksForTheFieldNumber) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  EXPECT_TRUE(run());
  EXPECT_TRUE(centredOnRow(tc, 2, "UPDATE RECORDS"));
  EXPECT_TRUE(centredOnRow(tc, 5, "To update records, the data file must be sorted."));
  EXPECT_EQ(tc.textAt(7, centerColumn(30), 30), "Enter field number to search: ");
}

TEST_F(UpdateRecords, TextSearchFindsTheRecordAndWritingSearchesAgain) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "BOB");
  // ENTER keeps NAME, a new AMOUNT, ENTER keeps the date and writes.
  tc.terminal.enter().type("25").enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(dataFile(),
            staffRecord("ALICE", "10", "01-01-1990") + staffRecord("BOB", "25", "02-01-1990") +
                staffRecord("CAROL", "30", "03-01-1990") + staffRecord("DAVE", "40", "04-01-1990"));
  // Back at the search, which offers the field searched last.
  EXPECT_EQ(tc.textAt(7, centerColumn(30), 31), "Enter field number to search: 1");
  EXPECT_EQ(tc.textAt(23, centerColumn(11), 11), "Item saved.");
  EXPECT_EQ(state.lastSearchField, "1");
}

TEST_F(UpdateRecords, ItemSavedGoesWhenTheNextFieldNumberIsAnswered) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "BOB");
  tc.terminal.enter().type("25").enter().enter();
  // The next search: ENTER takes the last field number, and the data is asked for.
  tc.terminal.enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(11, centerColumn(26), 26), "Enter data to search for: ");
  EXPECT_EQ(tc.row(23), "");
}

TEST_F(UpdateRecords, SearchesFindEveryRecordIncludingRecordOne) {
  struct Case {
    std::string field, data, name;
  };
  const std::vector<Case> cases = {
      {"1", "ALICE", "ALICE"}, {"1", "DAVE", "DAVE"},        {"2", "10", "ALICE"},
      {"2", "20", "BOB"},      {"2", "30", "CAROL"},         {"2", "40", "DAVE"},
      {"2", "10.00", "ALICE"}, {"3", "01-01-1990", "ALICE"}, {"3", "03-01-1990", "CAROL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + c.field + " data " + c.data);
    TestDir caseDir;
    TestConsole caseTc;
    FileCabState caseState;
    writeStaff(SORTED_STAFF);
    chooseStaff(caseTc);
    caseTc.terminal.type(c.field).enter().type(c.data);
    // A date fills its 10-position input; shorter data end with ENTER.
    if (c.data.size() < 10) caseTc.terminal.enter();
    EXPECT_TRUE(runRecordsScreen(caseTc, caseState, 'U'));
    EXPECT_EQ(caseTc.textAt(16, centerColumn(12), 12), "Enter NAME: ");
    EXPECT_EQ(caseTc.textAt(17, 35, 10), fit(c.name, 10));
    EXPECT_EQ(caseTc.terminal.takeBeeps(), 0);
  }
}

TEST_F(UpdateRecords, NotFoundShowsTheMessageBeepsAndAsksAgain) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  // "AL" is not "ALICE": the typed text is padded with blanks before it is compared.
  searchFor(tc, "1", "AL");
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.textAt(10, centerColumn(67), 67), NOT_FOUND);
  EXPECT_EQ(tc.textAt(11, centerColumn(26), 26), "Enter data to search for: ");
  // The 10-position input is centred: columns 35 to 44.
  EXPECT_EQ(tc.rowBytes(13).substr(33, 12), " " + std::string(10, '\xB0') + " ");
  EXPECT_EQ(dataFile(), SORTED_STAFF);
}

TEST_F(UpdateRecords, ANumberSearchMissesBetweenRecords) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  // After a miss the data is asked for again, the field number stays.
  searchFor(tc, "2", "25");
  tc.terminal.type("5").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 2);
  EXPECT_EQ(tc.textAt(10, centerColumn(67), 67), NOT_FOUND);
  EXPECT_EQ(dataFile(), SORTED_STAFF);
}

TEST_F(UpdateRecords, FieldNumbersOutsideTheLayoutBeep) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  // 0, a number above the three fields, "-" (value 0), ENTER with no field searched before.
  tc.terminal.type("0").enter().type("4").enter().type("-").enter().enter();
  tc.terminal.type("2").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.takeBeeps(), 4);
  // Field 2 was taken: its heading (as stored, 20 characters) heads the data question.
  EXPECT_TRUE(centredOnRow(tc, 9, fit("AMOUNT", 20)));
  EXPECT_EQ(state.lastSearchField, "2");
}

TEST_F(UpdateRecords, EnterOnTheFieldNumberReusesTheLastOne) {
  writeStaff(SORTED_STAFF);
  state.lastSearchField = "2";
  chooseStaff(tc);
  tc.terminal.enter().type("30").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(shownName(), fit("CAROL", 10));
}

TEST_F(UpdateRecords, BackFromTheDataGoesToTheFieldNumberAndOnToTheName) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  tc.terminal.type("1").enter().fkey(2).fkey(2);
  EXPECT_TRUE(run());
  EXPECT_NE(tc.screenText().find("DATABASE NAME (no extension): STAFF"), std::string::npos);
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
}

TEST_F(UpdateRecords, AdjustmentShowsThePictureAndWaitsForEnter) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "ALICE");
  tc.terminal.enter().type("+5").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.rowBytes(17).substr(36, 8), "   15.00");
  EXPECT_EQ(tc.textAt(24, 29, 24), "Press ENTER to continue.");
  EXPECT_EQ(dataFile(), SORTED_STAFF);
}

TEST_F(UpdateRecords, AdjustmentsAddToTheFigureTheFieldHolds) {
  struct Case {
    std::string typed, stored;
  };
  const std::vector<Case> cases = {{"+5", "15"}, {"-15", "-5"}, {"+0.125", "10.13"}, {"-", "10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestDir caseDir;
    TestConsole caseTc;
    FileCabState caseState;
    reachAliceAmount(caseTc);
    caseTc.terminal.type(c.typed).enter().enter().enter();
    EXPECT_TRUE(runRecordsScreen(caseTc, caseState, 'U'));
    EXPECT_EQ(readFileBytes("STAFF.KV2").substr(0, STAFF_RECORD_LENGTH),
              staffRecord("ALICE", c.stored, "01-01-1990"));
    EXPECT_EQ(caseTc.terminal.takeBeeps(), 0);
  }
}

TEST_F(UpdateRecords, AdjustmentThatDoesNotFitTheFieldIsRefused) {
  // AMOUNT holds six bytes; 10 + 999999 and 10 + 9999.5 need seven. Cut to six they would be
  // other figures (100000, 10009), so the sum is shown, refused with a beep and the field asked
  // again with its old content; a figure that fits is then taken on the same field.
  for (const std::string& typed : {std::string("+999999"), std::string("+9999.5")}) {
    for (bool goOn : {false, true}) {
      SCOPED_TRACE(typed + (goOn ? ", then +5" : ""));
      TestDir caseDir;
      TestConsole caseTc;
      FileCabState caseState;
      reachAliceAmount(caseTc);
      // Seven characters fill the input by themselves; ENTER then leaves the shown sum.
      caseTc.terminal.type(typed).enter();
      if (goOn) caseTc.terminal.type("+5").enter().enter().enter();
      EXPECT_TRUE(runRecordsScreen(caseTc, caseState, 'U'));
      EXPECT_EQ(caseTc.terminal.takeBeeps(), 1);
      if (goOn) {
        EXPECT_EQ(readFileBytes("STAFF.KV2").substr(0, STAFF_RECORD_LENGTH),
                  staffRecord("ALICE", "15", "01-01-1990"));
      } else {
        EXPECT_EQ(caseTc.textAt(16, centerColumn(14), 14), "Enter AMOUNT: ");
        EXPECT_EQ(caseTc.textAt(17, 37, 6), fit("10", 6));
        EXPECT_EQ(readFileBytes("STAFF.KV2"), SORTED_STAFF);
      }
    }
  }
}

TEST_F(UpdateRecords, AdjustmentOfAFieldWithoutPictureShowsTheFigure) {
  writeFileBytes("STAFF.KV1", layoutRecord("NAME", "C", "10") + layoutRecord("COUNT", "N", "4"));
  writeFileBytes("STAFF.KV2", fit("ALICE", 10) + "10  ");
  chooseStaff(tc);
  searchFor(tc, "1", "ALICE");
  tc.terminal.enter().type("-15").enter();
  EXPECT_TRUE(run());
  // COUNT (4 bytes) starts at column 38.
  EXPECT_EQ(tc.row(17), std::string(37, ' ') + "-5");
}

TEST_F(UpdateRecords, SkipMovesToTheNextRecordAndBeepsOnTheLast) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "CAROL");
  tc.terminal.fkey(5);
  EXPECT_TRUE(run());
  EXPECT_EQ(shownName(), fit("DAVE", 10));
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  state.databaseLock.release();  // the first run is over

  TestConsole last;
  FileCabState lastState;
  chooseStaff(last);
  searchFor(last, "1", "DAVE");
  last.terminal.fkey(5);
  EXPECT_TRUE(runRecordsScreen(last, lastState, 'U'));
  EXPECT_EQ(last.terminal.takeBeeps(), 1);
  EXPECT_EQ(last.textAt(17, 35, 10), fit("DAVE", 10));
}

TEST_F(UpdateRecords, ABlankDateIsOfferedToday) {
  writeStaff(staffRecord("ALICE", "10", ""));
  chooseStaff(tc);
  searchFor(tc, "1", "ALICE");
  tc.terminal.enter().enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.textAt(17, 35, 10), TODAY);
}

TEST_F(UpdateRecords, ExitFromTheFormLeavesTheRecordUnchanged) {
  writeStaff(SORTED_STAFF);
  chooseStaff(tc);
  searchFor(tc, "1", "BOB");
  tc.terminal.type("ROBERT").enter().fkey(1);
  EXPECT_FALSE(run());
  EXPECT_EQ(dataFile(), SORTED_STAFF);
}
