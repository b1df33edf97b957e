// Scripted sessions of "ENTER COMPANY NAMES": new addresses byte for byte, the duplicate check,
// updates, record numbers and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sessions/addresser_session.h"
#include "support/disk_space.h"

namespace {

const std::string MODE_QUESTION = "E-Enter  U-Update  D-Delete ";
const std::string DUPLICATE_QUESTION = "Do we have a duplicate here (Y/N)? ";
const std::string TAIL(37, '#');

class AddressEntry : public AddresserSession {
 protected:
  // Three sample records whose reserved tails are not blank.
  void useSampleFile() {
    std::string bytes;
    for (const Address& a : sampleAddresses()) bytes += addressBytes(a, TAIL);
    useAddressFile(bytes);
  }
  // The text of the reference area (column 40 on) of a row.
  std::string reference(int row) { return trimRight(tc.textAt(row, 40, 36)); }
  // The text in an input field of the form (column 1 of the row under the label).
  std::string fieldShown(int row, int width = 36) { return tc.textAt(row, 1, width); }
};

TEST_F(AddressEntry, TheScreenShowsItsLabelsAndTheModeQuestion) {
  useAddressFile("");
  returnsToMenu(addressScreen);
  EXPECT_TRUE(centredAt(tc, 2, "ENTER COMPANY NAMES"));
  EXPECT_TRUE(centredAt(tc, 5, MODE_QUESTION));
  const std::vector<std::pair<int, std::string>> labels = {
      {7, "          NAME:"},  {9, "  COMPANY NAME:"}, {11, "       ADDRESS:"},
      {13, "     ADDRESS 2:"}, {15, "      CITY, ST:"}, {17, "           ZIP:"},
      {19, "         PHONE:"}};
  for (const auto& [row, label] : labels) EXPECT_EQ(tc.row(row), label);
  EXPECT_EQ(tc.con.row(), 5);
  EXPECT_EQ(tc.con.col(), centerColumn(28) + 28);
}

TEST_F(AddressEntry, AnEmptyFileShowsLastEnteredZeroAndTheFirstAddressBecomesRecordOne) {
  useAddressFile("");
  tc.terminal.type("E");
  returnsToMenu(addressScreen);
  EXPECT_EQ(tc.textAt(7, 40, 18), "LAST ENTERED: # 0 ");
  for (int row = 9; row <= 15; ++row) EXPECT_EQ(reference(row), "") << row;
  EXPECT_EQ(tc.con.row(), 8);
  EXPECT_EQ(tc.con.col(), 1);

  tc.terminal.type("E");
  typeAddress(tc.terminal, {"john smith", "acme tools", "12 main st", "", "springfield, il",
                            "62701", "2175550101"});
  tc.terminal.fkey(6);
  tc.terminal.type("E");
  returnsToMenu(addressScreen);
  EXPECT_EQ(addressFile(), addressBytes({"JOHN SMITH", "ACME TOOLS", "12 MAIN ST", "",
                                         "SPRINGFIELD, IL", "62701", "(217)555-0101"}));
  // The screen starts again with the entry values emptied and the new record for reference.
  EXPECT_EQ(tc.textAt(7, 40, 18), "LAST ENTERED: # 1 ");
  EXPECT_EQ(reference(9), "JOHN SMITH");
  EXPECT_EQ(reference(15), "(217)555-0101");
  EXPECT_EQ(fieldShown(8, 3), "\u2591\u2591\u2591");
}

TEST_F(AddressEntry, ANewAddressIsAppendedWithItsZipPlusFourAndABlankTail) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("E");
  typeAddress(tc.terminal, {"ann lee", "lee & sons", "1 harbour way", "po box 7", "salem, or",
                            "97301-1234", "5035550199"});
  tc.terminal.fkey(6);
  returnsToMenu(addressScreen);
  EXPECT_EQ(addressFile(), before + addressBytes({"ANN LEE", "LEE & SONS", "1 HARBOUR WAY",
                                                  "PO BOX 7", "SALEM, OR", "97301-1234",
                                                  "(503)555-0199"}));
  EXPECT_EQ(state.recordCount, 4);
}

struct DuplicateCase {
  std::string what;
  std::string company;
  std::string phoneDigits;
  int questions;
};

TEST_F(AddressEntry, TheDuplicateQuestionComesForAnEqualCompanyOrTelephone) {
  const std::vector<DuplicateCase> cases = {
      {"the company of record 1", "ACME TOOLS", "3125550000", 1},
      {"the telephone of record 2", "NEW CO", "9375550102", 1},
      {"company and telephone of record 3", "CORNER SHOP", "5125550103", 1},
      // Record 4 is deleted: its company is blank like an empty one.
      {"no company", "", "3125550000", 1},
      {"no telephone", "NEW CO", "", 0},
      {"an area code beginning with 0", "NEW CO", "0125550104", 0},
      {"nothing in common", "NEW CO", "3125550000", 0},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestConsole t(addresserStyle());
    AddresserState s;
    std::vector<Address> addresses = sampleAddresses();
    addresses.push_back({});
    addresses.push_back({"ZERO", "ZERO CO", "", "", "", "", "(012)555-0104"});
    writeFileBytes("TEST.ADR", addressFileBytes(addresses));
    s.sessionName = "TEST";
    openAddressFile(s);
    t.terminal.type("E");
    typeAddress(t.terminal, {"NEW PERSON", c.company, "", "", "", "", c.phoneDigits});
    t.terminal.fkey(6);
    // "N" (or any answer but "Y") goes on; the address is saved in the end.
    for (int i = 0; i < c.questions; ++i) t.terminal.type("N");
    t.runUntilScriptEnds([&] { addressScreen(t.con, s); });
    EXPECT_EQ(t.terminal.beeps(), c.questions);
    EXPECT_EQ(s.recordCount, 6);
  }
}

TEST_F(AddressEntry, YesToTheDuplicateQuestionSavesNothingAndOffersTheTypedValuesAgain) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("E");
  typeAddress(tc.terminal, {"JANE DOE", "BLUE SKY INC", "", "", "", "", ""});
  tc.terminal.fkey(6);
  returnsToMenu(addressScreen);
  // The record compared is shown at column 40, the question on row 19.
  EXPECT_EQ(reference(7), "MARY JONES");
  EXPECT_EQ(reference(9), "BLUE SKY INC");
  EXPECT_EQ(reference(11), "400 OAK AVE");
  EXPECT_EQ(reference(12), "SUITE 9");
  EXPECT_EQ(reference(13), "DAYTON, OH");
  EXPECT_EQ(reference(14), "45402-1234");
  EXPECT_TRUE(centredAt(tc, 19, DUPLICATE_QUESTION));

  tc.terminal.type("Y").type("E");
  returnsToMenu(addressScreen);
  EXPECT_EQ(addressFile(), before);
  EXPECT_EQ(fieldShown(8), padRight("JANE DOE", 36));
  EXPECT_EQ(state.entryValues[COMPANY], padRight("BLUE SKY INC", 36));
}

TEST_F(AddressEntry, F1AtTheDuplicateQuestionLeavesWithTheTypedValuesKept) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("E");
  typeAddress(tc.terminal, {"JANE DOE", "BLUE SKY INC", "", "", "", "", ""});
  tc.terminal.fkey(6).fkey(1);
  EXPECT_TRUE(returnsToMenu(addressScreen));
  EXPECT_EQ(addressFile(), before);
  EXPECT_EQ(state.entryValues[NAME], padRight("JANE DOE", 36));
  EXPECT_EQ(state.entryValues[COMPANY], padRight("BLUE SKY INC", 36));
}

TEST_F(AddressEntry, EnterOnEveryFieldOfAnUpdateRewritesTheRecordUnchanged) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("U").type("2").enter();
  for (int k = 0; k < 7; ++k) tc.terminal.enter();
  tc.terminal.fkey(6).fkey(1);
  EXPECT_TRUE(returnsToMenu(addressScreen));
  EXPECT_EQ(addressFile(), before);
  EXPECT_EQ(tc.terminal.beeps(), 0);
}

TEST_F(AddressEntry, ATypedValueReplacesTheWholeFieldAndTheTailIsKept) {
  useSampleFile();
  tc.terminal.type("U").type("2").enter();
  EXPECT_FALSE(returnsToMenu(addressScreen));
  EXPECT_EQ(tc.textAt(7, 40, 9), "RECORD: 2");
  EXPECT_EQ(reference(9), "MARY JONES");
  EXPECT_EQ(fieldShown(8), padRight("MARY JONES", 36));

  TestConsole t(addresserStyle());
  t.terminal.type("U").type("2").enter().type("al").enter();
  for (int k = 1; k < 7; ++k) t.terminal.enter();
  t.terminal.fkey(6).fkey(1);
  t.runUntilScriptEnds([&] { addressScreen(t.con, state); });
  Address changed = sampleAddresses()[1];
  changed.name = "AL";
  EXPECT_EQ(addressFile().substr(240, 240), addressBytes(changed, TAIL));
}

TEST_F(AddressEntry, BackFromTheCompanyShowsTheRecordAgainButKeepsTheEdits) {
  useSampleFile();
  tc.terminal.type("U").type("1").enter().type("NEW NAME").enter();
  tc.terminal.fkey(2);  // back from the company field to the name field
  tc.terminal.enter();  // keeps the edited name
  for (int k = 1; k < 7; ++k) tc.terminal.enter();
  tc.terminal.fkey(6);
  returnsToMenu(addressScreen);
  Address changed = sampleAddresses()[0];
  changed.name = "NEW NAME";
  EXPECT_EQ(addressFile().substr(0, 240), addressBytes(changed, TAIL));
}

TEST_F(AddressEntry, RecordNumbersOutsideTheFileGoBackToTheModeQuestion) {
  struct Case {
    std::string typed;
    int beeps;
  };
  const std::vector<Case> cases = {{"0", 0}, {"-1", 1}, {"4", 1}, {"1.5", 1}, {"2/", 1},
                                   {"999999", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestConsole t(addresserStyle());
    useSampleFile();
    t.terminal.type("U").type(c.typed);
    if (c.typed.size() < 6) t.terminal.enter();
    t.runUntilScriptEnds([&] { addressScreen(t.con, state); });
    EXPECT_EQ(t.terminal.beeps(), c.beeps);
    EXPECT_TRUE(centredAt(t, 5, MODE_QUESTION));
    EXPECT_EQ(t.textAt(7, 40, 6), "      ");
  }
}

TEST_F(AddressEntry, TheModeQuestionTakesOnlyEUAndD) {
  useAddressFile("");
  tc.terminal.type("X").enter().fkey(3).fkey(2).type("u").enter();
  returnsToMenu(addressScreen);
  // X, ENTER, F3 and F2 beep; "u" leads to the record number, where ENTER goes back.
  EXPECT_EQ(tc.terminal.beeps(), 4);
  EXPECT_TRUE(centredAt(tc, 5, MODE_QUESTION));
}

TEST_F(AddressEntry, DeletingBlanksTheFieldsInPlaceAndKeepsTheCount) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("D").type("2").enter();
  returnsToMenu(addressScreen);
  EXPECT_EQ(reference(7), "MARY JONES");
  EXPECT_EQ(reference(14), "45402-1234");
  EXPECT_TRUE(centredAt(tc, 15, "Is this the correct item (Y/N)? "));

  TestConsole t(addresserStyle());
  t.terminal.type("D").type("2").enter().type("x").type("y").type("Y");
  t.terminal.enter().type("E");
  t.runUntilScriptEnds([&] { addressScreen(t.con, state); });
  EXPECT_EQ(t.terminal.beeps(), 1);
  std::string expected = before;
  expected.replace(240, 203, std::string(203, ' '));
  EXPECT_EQ(addressFile(), expected);
  EXPECT_EQ(t.textAt(7, 40, 18), "LAST ENTERED: # 3 ");
  // The deleted record's fields are offered by the next "E".
  EXPECT_EQ(t.textAt(8, 1, 10), "MARY JONES");
}

TEST_F(AddressEntry, NoToEitherDeleteQuestionDeletesNothing) {
  useSampleFile();
  const std::string before = addressFile();
  tc.terminal.type("D").type("1").enter().type("Y").type("N");
  returnsToMenu(addressScreen);
  EXPECT_TRUE(centredAt(tc, 22, "Not deleted. Press ENTER."));
  tc.terminal.enter();
  EXPECT_EQ(addressFile(), before);

  TestConsole t(addresserStyle());
  t.terminal.type("D").type("1").enter().type("N");
  EXPECT_FALSE(t.runUntilScriptEnds([&] { addressScreen(t.con, state); }));
  EXPECT_EQ(addressFile(), before);
}

TEST_F(AddressEntry, ANewAddressThatDoesNotFitLeavesNoPartOfItselfInTheFile) {
  useSampleFile();
  state.addressFile.close();
  const std::string before = addressFile();
  const Address added{"ann lee", "lee & sons", "1 harbour way", "", "salem, or", "97301", ""};
  {
    // Room for 100 bytes of the new record only.
    FileSizeLimit limit(before.size() + 100);
    TestConsole t(addresserStyle());
    t.terminal.type("C").type("TEST").enter().type("E").type("E");
    typeAddress(t.terminal, added);
    t.terminal.fkey(6);
    runAddresserProgram(t);
    EXPECT_NE(t.row(25).find("Dangerous error 61"), std::string::npos) << t.screenText();
  }
  EXPECT_EQ(addressFile(), before);
  // With room again the same address becomes record 4, whole.
  TestConsole t(addresserStyle());
  t.terminal.type("C").type("TEST").enter().type("E").type("E");
  typeAddress(t.terminal, added);
  t.terminal.fkey(6);
  runAddresserProgram(t);
  EXPECT_EQ(addressFile(), before + addressBytes({"ANN LEE", "LEE & SONS", "1 HARBOUR WAY", "",
                                                  "SALEM, OR", "97301", ""}));
}

}  // namespace

TEST_F(AddressEntry, AnIncompleteLastRecordIsKeptAndTheNewAddressFollowsIt) {
  useSampleFile();
  const std::string before = addressFile() + std::string(100, 'T');
  useAddressFile(before);
  tc.terminal.type("E");
  typeAddress(tc.terminal, {"ann lee", "", "", "", "salem, or", "", ""});
  tc.terminal.fkey(6);
  returnsToMenu(addressScreen);
  EXPECT_EQ(addressFile(), before + std::string(140, ' ') +
                               addressBytes({"ANN LEE", "", "", "", "SALEM, OR", "", ""}));
  EXPECT_EQ(state.recordCount, 5);
}
