// Scripted sessions of the addresser's start-up, its file-name screens and its main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "sessions/addresser_session.h"
#include "storage/files.h"

namespace {

const std::string MENU_SCREEN =
    "╔══════════════════════════════════════════════════════════════════════════════╗\n"
    "║                           TOLVANE ADDRESSER (tm)                             ║\n"
    "╚══════════════════════════════════════════════════════════════════════════════╝\n"
    "┌──────────────────────────────────────────────────────────────────────────────┐\n"
    "│ ╔═══╗                                                                        │\n"
    "│ ║ F ║  Filename change               CURRENT FILE: MAIL.ADR                  │\n"
    "│ ╚═══╝                                                                        │\n"
    "│ ╔═══╗                                ╔═══╗                                   │\n"
    "│ ║ E ║  Edit/Update/delete            ║ G ║  Purge file                       │\n"
    "│ ╚═══╝                                ╚═══╝                                   │\n"
    "│ ╔═══╗                                ╔═══╗                                   │\n"
    "│ ║ S ║  Sort                          ║ C ║  Company info                     │\n"
    "│ ╚═══╝                                ╚═══╝                                   │\n"
    "│ ╔═══╗                                ╔═══╗                                   │\n"
    "│ ║ P ║  Print                         ║ ! ║  Print instructions               │\n"
    "│ ╚═══╝                                ╚═══╝                                   │\n"
    "│ ╔═══╗                                                                        │\n"
    "│ ║ L ║  Locate record                 ╔═══╗                                   │\n"
    "│ ╚═══╝                                ║ Q ║  Quit                             │\n"
    "│                                      ╚═══╝                                   │\n"
    "│                                                                              │\n"
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
    "▒                                                                              ▒\n"
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

const std::string ENTRY_PROMPT = "Enter FILENAME for this session (no extension):";

class AddresserStartup : public testing::Test {
 protected:
  TestDir dir;
  TestConsole tc{addresserStyle()};
};

TEST_F(AddresserStartup, WithoutAddressFilesOrSettingsANewNameGivesAnEmptyFileAndTheMenu) {
  tc.terminal.type("C").type("mail").enter();
  runAddresserProgram(tc);
  EXPECT_EQ(tc.con.screen().usedRowsText(), MENU_SCREEN);
  EXPECT_EQ(tc.terminal.beeps(), 0);
  EXPECT_EQ(readFileBytes("MAIL.ADR"), "");
  // Nothing else was created: no settings file appears by starting.
  EXPECT_FALSE(fileExists("COMPANY.DAT"));
  // Letters in the screen colours, labels and the current file in the field colours.
  const Screen& s = tc.con.screen();
  EXPECT_EQ(s.cell(6, 5).fg, 3);
  EXPECT_EQ(s.cell(6, 5).bg, 1);
  EXPECT_EQ(s.cell(6, 9).bg, 4);
  EXPECT_EQ(s.cell(6, 40).fg, 7);
  EXPECT_EQ(s.cell(6, 40).bg, 4);
  EXPECT_EQ(s.border(), 1);
}

TEST_F(AddresserStartup, TheEntryScreenListsTheAddressFilesAndTakesTheNameBelowThePrompt) {
  writeFileBytes("ALPHA.ADR", "");
  writeFileBytes("BETA.ADR", "");
  writeFileBytes("OTHER.KV1", "");
  tc.terminal.type("M");
  runAddresserProgram(tc);
  EXPECT_TRUE(centredAt(tc, 2, "FILENAME ENTRY/CHANGE"));
  EXPECT_EQ(tc.row(3).substr(0, 8), "ALPHA.AD");
  EXPECT_NE(tc.row(3).find("BETA.ADR"), std::string::npos);
  EXPECT_EQ(tc.row(3).find("OTHER"), std::string::npos);
  // One empty line, the prompt, and the name field in column 35 of the next row.
  EXPECT_EQ(tc.row(4), "");
  EXPECT_TRUE(centredAt(tc, 5, ENTRY_PROMPT));
  EXPECT_EQ(tc.con.row(), 6);
  EXPECT_EQ(tc.con.col(), 35);
}

TEST_F(AddresserStartup, WithoutListingThePromptFollowsAnEmptyLine) {
  tc.terminal.type("C");
  runAddresserProgram(tc);
  EXPECT_EQ(tc.row(3), "");
  EXPECT_TRUE(centredAt(tc, 4, ENTRY_PROMPT));
  EXPECT_EQ(tc.con.row(), 5);
  EXPECT_EQ(tc.con.col(), 35);
  EXPECT_EQ(tc.terminal.beeps(), 0);
}

TEST_F(AddresserStartup, RefusedNamesBeepAndTheEntryScreenComesBackWithItsListing) {
  writeFileBytes("ALPHA.ADR", "");
  // A point, blanks only, and a name with blanks after it (which are dropped).
  tc.terminal.type("C").type("A.B").enter();
  tc.terminal.type("   ").enter();
  tc.terminal.type("NEW  ").enter();
  runAddresserProgram(tc);
  EXPECT_EQ(tc.terminal.beeps(), 2);
  EXPECT_TRUE(fileExists("NEW.ADR"));
  EXPECT_FALSE(fileExists("A.B.ADR"));
  EXPECT_NE(tc.row(6).find("CURRENT FILE: NEW.ADR"), std::string::npos);
}

TEST_F(AddresserStartup, FunctionKeysOrEnterAloneAtTheEntryEndTheProgram) {
  for (Key key : {functionKey(1), functionKey(6), Key::character(KEY_ENTER)}) {
    SCOPED_TRACE(keyName(key));
    TestConsole t(addresserStyle());
    t.terminal.type("C").key(key);
    EXPECT_FALSE(t.runUntilScriptEnds([&] {
      EXPECT_EQ(runAddresser(t.con), 0);
    }));
    EXPECT_EQ(t.con.screen().usedRowsText(), "");
    EXPECT_TRUE(listFiles("*").empty());
  }
}

TEST_F(AddresserStartup, AFileThatCannotBeOpenedIsReportedAndTheNameAskedAgain) {
  std::filesystem::create_directory("FOLDER.ADR");
  tc.terminal.type("C").type("FOLDER").enter();
  runAddresserProgram(tc);
  EXPECT_NE(tc.row(25).find("Dangerous error"), std::string::npos) << tc.screenText();
  EXPECT_EQ(tc.terminal.beeps(), 3);

  TestConsole again(addresserStyle());
  again.terminal.type("C").type("FOLDER").enter().enter().type("GOOD").enter();
  runAddresserProgram(again);
  EXPECT_EQ(again.textAt(6, 40, 22), "CURRENT FILE: GOOD.ADR") << again.screenText();
}

TEST_F(AddresserStartup, MenuLettersAreTakenInLowerCaseAndOthersBeepWithoutARedraw) {
  // Both runs list the same file at the start.
  writeFileBytes("MAIL.ADR", "");
  tc.terminal.type("C").type("MAIL").enter();
  runAddresserProgram(tc);
  // The same start and three keys that are not on the menu: not one cell changes.
  TestConsole wrongKeys(addresserStyle());
  wrongKeys.terminal.type("C").type("MAIL").enter().type("X").key(Key::extended(SCAN_UP)).type("Z");
  runAddresserProgram(wrongKeys);
  EXPECT_EQ(wrongKeys.terminal.beeps(), 3);
  EXPECT_EQ(wrongKeys.con.screen().version(), tc.con.screen().version());

  TestConsole lower(addresserStyle());
  lower.terminal.type("C").type("MAIL").enter().type("X").type("e");
  runAddresserProgram(lower);
  EXPECT_TRUE(centredAt(lower, 2, "ENTER COMPANY NAMES"));
  EXPECT_TRUE(centredAt(lower, 5, "E-Enter  U-Update  D-Delete "));
  EXPECT_EQ(lower.terminal.beeps(), 1);
}

TEST_F(AddresserStartup, QuitClearsTheScreenAndEnds) {
  tc.terminal.type("C").type("MAIL").enter().type("q");
  EXPECT_FALSE(tc.runUntilScriptEnds([&] { EXPECT_EQ(runAddresser(tc.con), 0); }));
  EXPECT_EQ(tc.con.screen().usedRowsText(), "");
}

TEST_F(AddresserStartup, TheMenuFileNameScreenHasNoListing) {
  writeFileBytes("ALPHA.ADR", "");
  tc.terminal.type("C").type("MAIL").enter().type("F");
  runAddresserProgram(tc);
  EXPECT_TRUE(centredAt(tc, 2, "FILENAME ENTRY/CHANGE"));
  EXPECT_EQ(tc.con.screen().cell(1, 1).ch, 201);
  EXPECT_EQ(tc.row(4), "");
  EXPECT_TRUE(centredAt(tc, 12, ENTRY_PROMPT));
  EXPECT_EQ(tc.con.row(), 14);
  EXPECT_EQ(tc.con.col(), 35);
}

TEST_F(AddresserStartup, TheMenuFileNameChangeKeepsTheOpenFileOnRefusalsAndF1) {
  std::filesystem::create_directory("FOLDER.ADR");
  struct Case {
    std::string what;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    std::string currentFile;
  };
  const std::vector<Case> cases = {
      {"a point, then F1", [](ScriptedTerminal& k) { k.type("X.Y").enter().fkey(1); }, 1, "MAIL.ADR"},
      {"ENTER alone", [](ScriptedTerminal& k) { k.enter(); }, 0, "MAIL.ADR"},
      // Reported by the error handler (three beeps); ENTER there goes back to the menu.
      {"a name the file system refuses",
       [](ScriptedTerminal& k) { k.type("FOLDER").enter().enter(); }, 3, "MAIL.ADR"},
      {"a new name", [](ScriptedTerminal& k) { k.type("OTHER").enter(); }, 0, "OTHER.ADR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestConsole t(addresserStyle());
    t.terminal.type("C").type("MAIL").enter().type("F");
    c.keys(t.terminal);
    runAddresserProgram(t);
    EXPECT_EQ(t.terminal.beeps(), c.beeps);
    EXPECT_EQ(t.textAt(6, 40, 23), padRight("CURRENT FILE: " + c.currentFile, 23)) << t.screenText();
  }
  EXPECT_TRUE(fileExists("OTHER.ADR"));
  EXPECT_FALSE(fileExists("X.Y.ADR"));
}

}  // namespace
