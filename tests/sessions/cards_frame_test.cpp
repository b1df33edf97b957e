// Scripted sessions of the card manager's start-up, file-name entry and main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "cards/file_name_entry.h"
#include "sessions/cards_session.h"
#include "storage/files.h"

namespace {

const std::string ENTRY_TITLE = "VONDRIK FILE NAME ENTRY";
const std::string MENU_TITLE = "VONDRIK Information Management System";
const std::string NEW_FILE_QUESTION =
    " I register this as a brand new card file.  Is this correct? (Y/N) ";

struct BoxCase {
  int boxRow, boxColumn;
  std::string letter, label;
};

const std::vector<BoxCase> BOXES = {
    {5, 3, " E ", " Enter filename "},    {8, 3, " C ", " Card entry "},
    {11, 3, " F ", " Find information "}, {14, 3, " K ", " Keyword location"},
    {17, 3, " P ", " Print card "},       {5, 40, " R ", " Report generator "},
    {8, 40, " T ", " Template creator "}, {11, 40, " D ", " Delete a card "},
    {17, 40, " Q ", " Quit "},
};

bool onEntryScreen(TestConsole& tc) { return tc.row(2).find(ENTRY_TITLE) != std::string::npos; }
bool onMainMenu(TestConsole& tc) { return tc.row(2).find(MENU_TITLE) != std::string::npos; }

void expectMainMenu(TestConsole& tc, ColorScheme scheme, const std::string& name) {
  const Screen& s = tc.con.screen();
  int titleLength = static_cast<int>(MENU_TITLE.size());
  EXPECT_EQ(tc.textAt(2, centerColumn(titleLength), titleLength), MENU_TITLE);
  EXPECT_EQ(tc.rowBytes(22), std::string(80, '\xB1'));
  EXPECT_EQ(s.cell(4, 1).ch, 218);
  for (const BoxCase& box : BOXES) {
    SCOPED_TRACE(box.label);
    EXPECT_EQ(s.cell(box.boxRow, box.boxColumn).ch, 201);
    EXPECT_EQ(s.cell(box.boxRow + 2, box.boxColumn + 4).ch, 188);
    EXPECT_EQ(tc.textAt(box.boxRow + 1, box.boxColumn + 1, 3), box.letter);
    EXPECT_EQ(s.cell(box.boxRow + 1, box.boxColumn + 2).fg, scheme.screenFg);
    EXPECT_EQ(s.cell(box.boxRow + 1, box.boxColumn + 2).bg, scheme.screenBg);
    int length = static_cast<int>(box.label.size());
    EXPECT_EQ(tc.textAt(box.boxRow + 1, box.boxColumn + 6, length), box.label);
    EXPECT_EQ(s.cell(box.boxRow + 1, box.boxColumn + 6).fg, scheme.fieldFg);
    EXPECT_EQ(s.cell(box.boxRow + 1, box.boxColumn + 6).bg, scheme.fieldBg);
  }
  // No box at row 14 of the right column.
  EXPECT_EQ(s.cell(14, 40).ch, ' ');
  EXPECT_EQ(tc.textAt(7, 9, 16), "(Do this first!)");
  EXPECT_EQ(s.cell(7, 9).bg, scheme.screenBg);
  EXPECT_EQ(tc.textAt(6, 30, static_cast<int>(name.size()) + 1), name + " ");
  if (!name.empty()) {
    EXPECT_EQ(s.cell(6, 30).bg, scheme.fieldBg);
  }
}

}  // namespace

class CardsFrame : public CardsSession {};

TEST_F(CardsFrame, MenuLayoutAndColoursOfBothSchemes) {
  for (auto [key, scheme] : {std::pair{"C", ColorScheme{7, 1, 1, 7}},
                             std::pair{"m", ColorScheme{7, 0, 0, 7}}}) {
    SCOPED_TRACE(key);
    TestConsole run(cardsStyle());
    run.terminal.type(key).fkey(1);
    run.runUntilScriptEnds([&] { runCardManager(run.con, {"NOTES"}); });
    ASSERT_TRUE(onMainMenu(run)) << run.screenText();
    expectMainMenu(run, scheme, "NOTES");
  }
}

TEST_F(CardsFrame, StartedWithAnExistingFileTheEntryScreenStillComesFirst) {
  writeFileBytes("NOTES.VDK", numberedCards(1));
  writeFileBytes("CLUB.VDK", "");
  keys().type("C");
  runProgram({"NOTES"});
  ASSERT_TRUE(onEntryScreen(tc)) << tc.screenText();
  EXPECT_EQ(tc.row(4).substr(0, 8), "CLUB.VDK");
  EXPECT_NE(tc.row(4).find("NOTES.VDK"), std::string::npos);
  // The listing, an empty line and the prompt ending in column 39; the field opens in column 40.
  EXPECT_EQ(tc.textAt(6, 8, 32), "Enter file name (no extension): ");
  EXPECT_EQ(tc.textAt(6, 40, 8), "█░░░░░░░");
  // Black on green in the colour scheme.
  EXPECT_EQ(tc.con.screen().cell(2, 1).fg, 0);
  EXPECT_EQ(tc.con.screen().cell(2, 1).bg, 2);

  TestConsole run(cardsStyle());
  run.terminal.type("C").fkey(1);
  run.runUntilScriptEnds([&] { runCardManager(run.con, {"NOTES"}); });
  ASSERT_TRUE(onMainMenu(run)) << run.screenText();
  EXPECT_EQ(run.textAt(6, 30, 6), "NOTES ");
  EXPECT_EQ(readFileBytes("NOTES.VDK"), numberedCards(1));
}

TEST_F(CardsFrame, WithoutACardFileEveryKeyButEAndQLeadsToTheEntryScreen) {
  for (std::string argument : {"", "NONE", "none"}) {
    for (char key : std::string("CFKPRTDX")) {
      SCOPED_TRACE(argument + " / " + key);
      TestConsole run(cardsStyle());
      run.terminal.type("M").fkey(1).type(std::string(1, key));
      run.runUntilScriptEnds([&] { runCardManager(run.con, {argument}); });
      EXPECT_EQ(run.terminal.beeps(), 1);
      EXPECT_TRUE(onEntryScreen(run)) << run.screenText();
    }
  }
  TestConsole run(cardsStyle());
  run.terminal.type("M").fkey(1);
  run.runUntilScriptEnds([&] { runCardManager(run.con, {"none"}); });
  EXPECT_EQ(run.textAt(6, 30, 5), "NONE ");
  run.terminal.type("q");
  EXPECT_FALSE(run.runUntilScriptEnds([&] { runCardManager(run.con, {}); }));
}

TEST_F(CardsFrame, QuitFromTheMenuEndsTheProgramWithAClearScreen) {
  keys().type("M").fkey(1).type("q");
  EXPECT_FALSE(runProgram());
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(tc.screenText(), std::string(25, '\n'));
}

TEST_F(CardsFrame, NewCardFileAnsweredYesIsCreatedEmpty) {
  keys().type("club").enter();
  runScreen(fileNameEntryScreen);
  int length = static_cast<int>(NEW_FILE_QUESTION.size());
  EXPECT_EQ(tc.textAt(12, centerColumn(length), length), NEW_FILE_QUESTION);
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_FALSE(std::filesystem::exists("CLUB.VDK"));

  TestConsole run(cardsStyle());
  run.terminal.type("C").type("club").enter().type("y");
  run.runUntilScriptEnds([&] { runCardManager(run.con, {}); });
  ASSERT_TRUE(onMainMenu(run)) << run.screenText();
  EXPECT_EQ(run.textAt(6, 30, 5), "CLUB ");
  ASSERT_TRUE(std::filesystem::exists("CLUB.VDK"));
  EXPECT_EQ(std::filesystem::file_size("CLUB.VDK"), 0u);
}

TEST_F(CardsFrame, NewCardFileAnsweredNoKeepsTheNameWithoutCreatingTheFile) {
  keys().type("CLUB").enter().type("N");
  runScreen(fileNameEntryScreen);
  EXPECT_EQ(tc.terminal.takeBeeps(), 2);
  EXPECT_TRUE(onEntryScreen(tc));
  EXPECT_EQ(tc.row(12), "") << "the screen started again";
  EXPECT_EQ(state.currentCardFile, "CLUB");
  EXPECT_FALSE(std::filesystem::exists("CLUB.VDK"));
  keys().fkey(1);
  EXPECT_FALSE(runScreen(fileNameEntryScreen));
  EXPECT_EQ(state.currentCardFile, "CLUB");
  EXPECT_FALSE(std::filesystem::exists("CLUB.VDK"));

  // From the menu, the first card function creates the file.
  TestConsole run(cardsStyle());
  run.terminal.type("M").type("CLUB").enter().type("N").fkey(1).type("F").type("X").enter();
  run.runUntilScriptEnds([&] { runCardManager(run.con, {}); });
  ASSERT_TRUE(onMainMenu(run)) << run.screenText();
  EXPECT_EQ(run.textAt(6, 30, 5), "CLUB ");
  ASSERT_TRUE(std::filesystem::exists("CLUB.VDK"));
  EXPECT_EQ(std::filesystem::file_size("CLUB.VDK"), 0u);
}

TEST_F(CardsFrame, RefusedNamesBeepAndTheScreenStartsAgain) {
  struct NameCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    std::string currentCardFile;  // afterwards
  };
  const std::vector<NameCase> cases = {
      {"ENTER on the empty name", [](ScriptedTerminal& t) { t.enter(); }, 1, "NOTES"},
      {"a slash", [](ScriptedTerminal& t) { t.type("A/B").enter(); }, 1, "NOTES"},
      {"a dot", [](ScriptedTerminal& t) { t.type("A.B").enter(); }, 1, "NOTES"},
      {"blanks only", [](ScriptedTerminal& t) { t.type("   ").enter(); }, 1, "NOTES"},
      {"F6", [](ScriptedTerminal& t) { t.type("AB").fkey(6); }, 1, "NOTES"},
      {"trailing blanks are dropped", [](ScriptedTerminal& t) { t.type("AB  ").enter().type("Y"); }, 1,
       "AB"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir caseDir;
    TestConsole run(cardsStyle());
    CardsState caseState;
    caseState.currentCardFile = "NOTES";
    c.keys(run.terminal);
    run.runUntilScriptEnds([&] { fileNameEntryScreen(run.con, caseState); });
    EXPECT_EQ(run.terminal.beeps(), c.beeps);
    EXPECT_EQ(caseState.currentCardFile, c.currentCardFile);
    EXPECT_TRUE(listFiles("*.VDK").size() <= 1);
    if (c.currentCardFile == "AB") {
      EXPECT_EQ(listFiles("*"), std::vector<std::string>{"AB.VDK"});
    }
  }
}

TEST_F(CardsFrame, AnExistingCardFileThatCannotBeReadGoesToTheErrorHandlerUntouched) {
  std::filesystem::create_directory("CLUB.VDK");
  writeFileBytes("LOCKED.VDK", numberedCards(1));
  ::chmod("LOCKED.VDK", 0);
  for (std::string name : {"CLUB", "LOCKED"}) {
    SCOPED_TRACE(name);
    TestConsole run(cardsStyle());
    run.terminal.type("M").type(name).enter();
    run.runUntilScriptEnds([&] { runCardManager(run.con, {}); });
    bool readable = name == "LOCKED" && ::geteuid() == 0;  // the superuser reads any file
    if (!readable) {
      EXPECT_NE(run.row(25).find("Dangerous error"), std::string::npos) << run.screenText();
      EXPECT_EQ(run.terminal.beeps(), 3);
    }
    EXPECT_EQ(run.row(12).find("brand new"), std::string::npos) << "no new-file question";
  }
  EXPECT_TRUE(std::filesystem::is_directory("CLUB.VDK"));
  ::chmod("LOCKED.VDK", 0644);
  EXPECT_EQ(readFileBytes("LOCKED.VDK"), numberedCards(1));
}

TEST(CardFileArguments, JoinedTrimmedUpperCasedAndChecked) {
  struct ArgumentCase {
    std::vector<std::string> arguments;
    std::string name;
  };
  const std::vector<ArgumentCase> cases = {
      {{}, ""},
      {{"notes"}, "NOTES"},
      {{"  Notes  "}, "NOTES"},
      {{"MY", "CARDS"}, "MY CARDS"},
      {{"none"}, "NONE"},
      {{"ABCDEFGH"}, "ABCDEFGH"},
      {{"ABCDEFGHI"}, ""},
      {{"A.VDK"}, ""},
      {{"../X"}, ""},
      {{"   "}, ""},
  };
  for (const ArgumentCase& c : cases) {
    EXPECT_EQ(cardFileFromArguments(c.arguments), c.name) << testing::PrintToString(c.arguments);
  }
}

TEST_F(CardsFrame, MenuLettersInEitherCaseOpenTheirScreens) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"c", "VONDRIK CARD ENTRY SYSTEM"},   {"F", "CARD SEARCH FOR INFORMATION"},
      {"k", "KEYWORD LOCATION OF INFORMATION"}, {"p", "PRINT CARDS"},
      {"R", "VONDRIK REPORT GENERATION SYSTEM"}, {"t", "TEMPLATE DESIGN SYSTEM"},
      {"d", "DELETE CARD"},                 {"e", ENTRY_TITLE},
  };
  writeFileBytes("NOTES.VDK", "");
  for (const auto& [key, title] : cases) {
    SCOPED_TRACE(key);
    TestConsole run(cardsStyle());
    CardsState menuState;
    menuState.currentCardFile = "NOTES";
    run.terminal.type(key);
    run.runUntilScriptEnds([&] { runCardsMainMenu(run.con, menuState, false); });
    EXPECT_NE(run.screenText().find(title), std::string::npos) << run.screenText();
    EXPECT_EQ(run.terminal.beeps(), 0);
  }
}

TEST_F(CardsFrame, WithACardFileAWrongKeyBeepsAndTheMenuWaits) {
  keys().type("X").key(Key::extended(SCAN_UP)).type("?");
  EXPECT_TRUE(runMenu());
  EXPECT_EQ(tc.terminal.beeps(), 3);
  EXPECT_TRUE(onMainMenu(tc));
}

TEST_F(CardsFrame, EveryFunctionScreenTakesItsOwnColourPairs) {
  struct ScreenCase {
    std::string key;
    ColorScheme colour;  // the pairs of the colour scheme; the monochrome one keeps 7/0 and 0/7
  };
  const std::vector<ScreenCase> cases = {
      {"C", ColorScheme{1, 7, 7, 1}}, {"F", ColorScheme{10, 5, 5, 7}}, {"K", ColorScheme{3, 0, 0, 3}},
      {"P", ColorScheme{1, 3, 3, 1}}, {"T", ColorScheme{2, 0, 0, 2}},  {"D", ColorScheme{2, 0, 0, 2}},
      {"E", ColorScheme{0, 2, 2, 0}},
  };
  writeFileBytes("NOTES.VDK", "");
  for (const ScreenCase& c : cases) {
    for (const std::string monitor : {"C", "M"}) {
      SCOPED_TRACE(c.key + " on monitor " + monitor);
      ColorScheme expected = monitor == "C" ? c.colour : ColorScheme{7, 0, 0, 7};
      TestConsole run(cardsStyle());
      run.terminal.type(monitor).fkey(1).type(c.key);
      run.runUntilScriptEnds([&] { runCardManager(run.con, {"NOTES"}); });
      const Screen& s = run.con.screen();
      // The title frame in the screen colours, the key bar of the first question in the field
      // colours.
      EXPECT_EQ(s.cell(2, 1).fg, expected.screenFg);
      EXPECT_EQ(s.cell(2, 1).bg, expected.screenBg);
      EXPECT_EQ(s.cell(25, 9).ch, 'F') << run.screenText();
      EXPECT_EQ(s.cell(25, 9).fg, expected.fieldFg);
      EXPECT_EQ(s.cell(25, 9).bg, expected.fieldBg);
    }
  }
}
