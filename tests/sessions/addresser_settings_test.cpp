// Scripted sessions of "RETURN ADDRESS": the nine fields, what each key does, the settings file
// written after the last field, settings kept in memory after F1, and a full disk.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "addresser/settings_file.h"
#include "sessions/addresser_session.h"
#include "storage/files.h"
#include "support/disk_space.h"

namespace {

const std::string CRLF = "\r\n";

struct FieldRow {
  int row;
  std::string label;
};

const std::vector<FieldRow> FIELD_ROWS = {
    {5, "COMPANY NAME: "},
    {7, "RETURN ADDR1: "},
    {9, "RETURN ADDR2: "},
    {11, "CITY, ST ZIP: "},
    {13, "TAB1 (env or single label printing): "},
    {15, "TAB2 (3-across printing): "},
    {17, "TAB1 (3-across printing): "},
    {19, "Blank lines at top of label page: "},
    {21, "Number of vertical labels / page: "},
};

const std::string SAMPLE_FILE = "TOLVANE INC" + CRLF + "1 HARBOUR WAY" + CRLF + "" + CRLF +
                                "BERGEN, NO 5003" + CRLF + " 10 " + CRLF + " 40 " + CRLF +
                                " 80 " + CRLF + " 2 " + CRLF + " 10 " + CRLF;

class SettingsScreen : public AddresserSession {
 protected:
  void useSettingsFile(const std::string& bytes) {
    writeFileBytes(SETTINGS_FILE, bytes);
    state.settings = loadSettings();
  }
  std::string settingsFile() { return readFileBytes(SETTINGS_FILE); }
  // The text in the field of settings row k (column 40 on).
  std::string shown(int k, int width) { return tc.textAt(FIELD_ROWS[k].row, 40, width); }
};

TEST_F(SettingsScreen, LabelsEndInColumn39AndEveryFieldOffersItsValue) {
  useSettingsFile(SAMPLE_FILE);
  for (int k = 0; k < 9; ++k) tc.terminal.fkey(3).enter();
  EXPECT_TRUE(returnsToMenu(settingsScreen));
  EXPECT_TRUE(centredAt(tc, 2, "RETURN ADDRESS"));
  for (const FieldRow& f : FIELD_ROWS) {
    EXPECT_EQ(tc.textAt(f.row, 40 - static_cast<int>(f.label.size()), static_cast<int>(f.label.size())), f.label);
  }
  EXPECT_EQ(shown(0, 12), "TOLVANE INC ");
  EXPECT_EQ(shown(4, 3), " 10");
  // " 10" does not fit the two positions of "99": it is offered without its sign blank.
  EXPECT_EQ(shown(7, 3), " 2 ");
  EXPECT_EQ(shown(8, 3), "10 ");
  EXPECT_EQ(tc.terminal.beeps(), 9);
  // ENTER on every field keeps every setting and writes them as they were.
  EXPECT_EQ(settingsFile(), SAMPLE_FILE);
}

TEST_F(SettingsScreen, WithoutASettingsFileTheFieldsAreEmptyAndTheTypedValuesAreWritten) {
  tc.terminal.type("acme").enter().type("1 main st").enter().enter().type("oslo").enter();
  // "1.5" and "12" fill their fields, which end by themselves.
  tc.terminal.type("5").enter().type("1.5").type("-").enter().type("12").type("3").enter();
  EXPECT_TRUE(returnsToMenu(settingsScreen));
  EXPECT_EQ(settingsFile(), "ACME" + CRLF + "1 MAIN ST" + CRLF + CRLF + "OSLO" + CRLF + " 5 " +
                                CRLF + " 1.5 " + CRLF + " 0 " + CRLF + " 12 " + CRLF + " 3 " + CRLF);
  EXPECT_EQ(state.settings.numbers[TAB2], 1.5);
  EXPECT_EQ(state.settings.whole(TAB2), 1);
}

TEST_F(SettingsScreen, AFiveTypedForAMarginIsOfferedAsTypedAndAfterARestartAsItsNumber) {
  tc.terminal.enter().enter().enter().enter().type("5").enter();
  for (int k = 5; k < 9; ++k) tc.terminal.enter();
  EXPECT_TRUE(returnsToMenu(settingsScreen));
  EXPECT_EQ(state.settings.numberTexts[TAB1], "5");
  // The next visit in this run offers the typed text.
  TestConsole again(addresserStyle());
  again.terminal.enter().enter().enter().enter();
  again.runUntilScriptEnds([&] { settingsScreen(again.con, state); });
  EXPECT_EQ(again.textAt(13, 40, 3), "5\u2591\u2591");
  // After a restart the settings are read again: the number's text with its sign blank.
  AddresserState restarted;
  restarted.settings = loadSettings();
  EXPECT_EQ(restarted.settings.numberTexts[TAB1], " 5");
  EXPECT_EQ(restarted.settings.numbers[TAB1], 5);
}

TEST_F(SettingsScreen, BackMovesUpAFieldButNotAboveTheFirst) {
  useSettingsFile(SAMPLE_FILE);
  tc.terminal.fkey(2);                             // the first field: a beep
  tc.terminal.type("NEW CO").enter().fkey(2);      // back to the company name
  tc.terminal.type("NEWER CO").enter();
  for (int k = 1; k < 9; ++k) tc.terminal.enter();
  EXPECT_TRUE(returnsToMenu(settingsScreen));
  EXPECT_EQ(tc.terminal.beeps(), 1);
  EXPECT_EQ(settingsFile().substr(0, 10), "NEWER CO" + CRLF);
}

TEST_F(SettingsScreen, SettingsAcceptedBeforeF1ServeThisRunButTheFileStaysAsItWas) {
  writeFileBytes(SETTINGS_FILE, SAMPLE_FILE);
  writeFileBytes("MAIL.ADR", addressBytes({"JOHN SMITH", "ACME", "1 ST", "", "OSLO", "0150", ""}));
  tc.terminal.type("C").type("MAIL").enter();
  tc.terminal.type("C").type("CHANGED INC").enter().enter().type(" LEADING BLANK").enter().fkey(1);
  // Envelopes, automatic feed, with the return address.
  tc.terminal.type("P").enter().enter().type("E").type("A").type("Y").fkey(4).enter();
  runAddresserProgram(tc);
  EXPECT_EQ(readFileBytes(SETTINGS_FILE), SAMPLE_FILE);
  const std::string printed = tc.printer.bytes();
  // The new company name; the second address line is left out when it begins with a blank.
  EXPECT_EQ(printed.substr(0, printed.find(CRLF + CRLF)),
            "CHANGED INC" + CRLF + "1 HARBOUR WAY" + CRLF + "BERGEN, NO 5003");
}

TEST_F(SettingsScreen, NumbersWiderThanTheirFieldAreNotOfferedAndStayUntilRetyped) {
  // Written by hand: 100 blank lines in a two-digit field, ".5" labels a page.
  const std::string handWritten = "TOLVANE INC" + CRLF + CRLF + CRLF + CRLF + " 10 " + CRLF +
                                  " 40 " + CRLF + " 80 " + CRLF + " 100 " + CRLF + " .5 " + CRLF;
  useSettingsFile(handWritten);
  // Waiting in each of the two fields, and after a digit typed over the second.
  struct Case {
    const char* name;
    int enters;
    std::string typed;
    int row;
    std::string look;  // columns 40-43
  };
  const std::string SHADE = "\u2591";
  const std::vector<Case> cases = {
      {"100", 7, "", 19, SHADE + SHADE + "  "},
      {".5", 8, "", 21, SHADE + SHADE + "  "},
      {"3 over .5", 8, "3", 21, "3" + SHADE + "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole waiting(addresserStyle());
    for (int k = 0; k < c.enters; ++k) waiting.terminal.enter();
    waiting.terminal.type(c.typed);
    EXPECT_TRUE(waiting.runUntilScriptEnds([&] { settingsScreen(waiting.con, state); }));
    EXPECT_EQ(waiting.textAt(c.row, 40, 4), c.look);
    EXPECT_EQ(settingsFile(), handWritten);
  }

  // ENTER keeps 100 (its field stays blank); the 3 typed over 0.5 is saved.
  for (int k = 0; k < 8; ++k) tc.terminal.enter();
  tc.terminal.type("3").enter();
  EXPECT_TRUE(returnsToMenu(settingsScreen));
  EXPECT_EQ(shown(7, 4), "    ");
  EXPECT_EQ(shown(8, 4), "3   ");
  EXPECT_EQ(settingsFile(), "TOLVANE INC" + CRLF + CRLF + CRLF + CRLF + " 10 " + CRLF + " 40 " +
                                CRLF + " 80 " + CRLF + " 100 " + CRLF + " 3 " + CRLF);
  EXPECT_EQ(state.settings.whole(TOP_LINES), 100);
}

class SettingsOnAFullDisk : public testing::TestWithParam<DiskFull> {};

TEST_P(SettingsOnAFullDisk, LeavesTheSettingsFileAsItWasAndReportsTheError) {
  TestDir dir;
  DiskSpace disk(GetParam(), dir.path());
  if (!disk.usable()) GTEST_SKIP() << "a small file system cannot be mounted here";
  writeFileBytes(SETTINGS_FILE, SAMPLE_FILE);
  writeFileBytes("MAIL.ADR", "");
  if (GetParam() == DiskFull::SmallFileSystem) fillWithFiller();
  disk.fillUpTo(8);
  TestConsole tc(addresserStyle());
  tc.terminal.type("C").type("MAIL").enter().type("C").type("A MUCH LONGER COMPANY NAME").enter();
  for (int k = 1; k < 9; ++k) tc.terminal.enter();
  runAddresserProgram(tc);
  disk.release();
  EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
  EXPECT_EQ(readFileBytes(SETTINGS_FILE), SAMPLE_FILE);
  EXPECT_FALSE(fileExists(std::string(SETTINGS_FILE) + ".new"));
}

INSTANTIATE_TEST_SUITE_P(Disk, SettingsOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);

}  // namespace
