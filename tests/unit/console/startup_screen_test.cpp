#include "console/startup_screen.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "console/screen_routines.h"
#include "support/harness.h"

namespace {

MonitorChoice runWith(TestConsole& tc) { return runStartupScreen(tc.con); }

}  // namespace

TEST(StartupScreen, FileCabinetTextsAndFrame) {
  TestConsole tc;
  tc.terminal.endAfterIdlePolls(0);
  tc.terminal.idle(1);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runWith(tc); }));
  EXPECT_EQ(tc.con.screen().cell(1, 1).ch, 201);
  EXPECT_EQ(tc.con.screen().cell(23, 80).ch, 186);
  EXPECT_EQ(tc.textAt(22, 70, 7), "Ver C.3");
  EXPECT_EQ(tc.textAt(24, 1, 5), "---->");
  EXPECT_EQ(tc.textAt(24, 6, 69), "Enter monitor type: C-color  M-mono or  P-print instructions   Q-quit");
  EXPECT_EQ(tc.textAt(24, 76, 5), "<----");
  EXPECT_EQ(tc.con.screen().cell(24, 1).fg, 23);  // blinking white arrows
  EXPECT_EQ(tc.con.screen().cell(24, 80).fg, 23);
  EXPECT_EQ(tc.con.screen().cell(24, 6).fg, 7);
  // Three words of block letters on rows 5-7, 9-11 and 13-15, each a colour step ahead.
  for (int row : {5, 9, 13}) EXPECT_NE(tc.row(row), "") << row;
  EXPECT_EQ(tc.textAt(8, 2, 78), std::string(78, ' '));
}

TEST(StartupScreen, TitleColoursCycleThroughOneToFifteen) {
  TestConsole tc;
  tc.terminal.endAfterIdlePolls(0);
  tc.terminal.idle(1);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runWith(tc); }));
  // Two turns of the animation ran: words got colours 1, 2, 3, then 4, 5, 6.
  auto wordColour = [&](int row) {
    for (int c = 2; c < 80; ++c) {
      if (tc.con.screen().cell(row, c).ch != ' ') return tc.con.screen().cell(row, c).fg;
    }
    return uint8_t{255};
  };
  EXPECT_EQ(wordColour(5), 4);
  EXPECT_EQ(wordColour(9), 5);
  EXPECT_EQ(wordColour(13), 6);

  TestConsole longer;
  longer.terminal.endAfterIdlePolls(0);
  longer.terminal.idle(6);  // seven turns: the last word's colours run 19..21 -> 4..6 after 15
  EXPECT_TRUE(longer.runUntilScriptEnds([&] { runStartupScreen(longer.con); }));
  for (int row : {5, 9, 13}) {
    for (int c = 2; c < 80; ++c) {
      const Cell& cell = longer.con.screen().cell(row, c);
      if (cell.ch != ' ') {
        EXPECT_GE(cell.fg, 1);
        EXPECT_LE(cell.fg, 15);
        break;
      }
    }
  }
}

TEST(StartupScreen, ChoicesSetTheSchemes) {
  struct Case {
    ProgramStyle style;
    std::string key;
    MonitorChoice choice;
    ColorScheme scheme;
  };
  std::vector<Case> cases = {
      {fileCabinetStyle(), "C", MonitorChoice::Color, {3, 1, 7, 4}},
      {fileCabinetStyle(), "c", MonitorChoice::Color, {3, 1, 7, 4}},
      {fileCabinetStyle(), "m", MonitorChoice::Mono, {7, 0, 0, 7}},
      {addresserStyle(), "C", MonitorChoice::Color, {3, 1, 7, 4}},
      {cardsStyle(), "c", MonitorChoice::Color, {7, 1, 1, 7}},
      {cardsStyle(), "M", MonitorChoice::Mono, {7, 0, 0, 7}},
  };
  for (const Case& c : cases) {
    TestConsole tc(c.style);
    tc.terminal.type(c.key);
    EXPECT_EQ(runStartupScreen(tc.con), c.choice);
    EXPECT_EQ(tc.con.colors.screenFg, c.scheme.screenFg);
    EXPECT_EQ(tc.con.colors.screenBg, c.scheme.screenBg);
    EXPECT_EQ(tc.con.colors.fieldFg, c.scheme.fieldFg);
    EXPECT_EQ(tc.con.colors.fieldBg, c.scheme.fieldBg);
    EXPECT_EQ(tc.terminal.beeps(), 0);
  }
}

TEST(StartupScreen, WrongKeysBeepAndTheAnimationGoesOn) {
  TestConsole tc;
  tc.terminal.type("X").key(Key::extended(SCAN_F1)).type("7").type("C");
  EXPECT_EQ(runStartupScreen(tc.con), MonitorChoice::Color);
  EXPECT_EQ(tc.terminal.beeps(), 3);
}

TEST(StartupScreen, QuitClearsTheScreen) {
  TestConsole tc;
  tc.terminal.type("q");
  EXPECT_THROW(runStartupScreen(tc.con), QuitProgram);
  EXPECT_EQ(tc.screenText(), std::string(25, '\n'));
  EXPECT_EQ(tc.con.screen().fg(), 7);
  EXPECT_EQ(tc.con.screen().bg(), 0);
}

TEST(StartupScreen, PrintLeadsToTheInstructionsScreen) {
  TestConsole tc;
  tc.terminal.type("P").type("Q");
  EXPECT_THROW(runStartupScreen(tc.con), RestartProgram);
  EXPECT_NE(tc.row(5).find("Press P to print instructions (Q to quit)."), std::string::npos);
}

TEST(StartupScreen, OtherProgramsTexts) {
  TestConsole addr(addresserStyle());
  addr.terminal.endAfterIdlePolls(0);
  addr.terminal.idle(1);
  addr.runUntilScriptEnds([&] { runStartupScreen(addr.con); });
  EXPECT_EQ(addr.textAt(20, 70, 7), "Ver C.2");
  EXPECT_NE(addr.textAt(5, 2, 78), std::string(78, ' '));
  EXPECT_NE(addr.textAt(9, 2, 78), std::string(78, ' '));
  EXPECT_EQ(addr.textAt(13, 2, 78), std::string(78, ' '));

  TestConsole cards(cardsStyle());
  cards.terminal.endAfterIdlePolls(0);
  cards.terminal.idle(1);
  cards.runUntilScriptEnds([&] { runStartupScreen(cards.con); });
  EXPECT_EQ(cards.textAt(23, 70, 7), "ver C.3");
  EXPECT_EQ(cards.textAt(20, 3, 3), "-->");
  EXPECT_EQ(cards.textAt(20, 6, 69),
            " Enter MONITOR TYPE (C-Color  M-Mono  P-Print instructions  Q-Quit): ");
  EXPECT_EQ(cards.textAt(20, 76, 3), "<--");
  for (auto [row, line] : {std::pair{13, "The incredibly easy to use super-index-card system"},
                           std::pair{14, "that helps you locate information INSTANTLY !!!"}}) {
    int length = static_cast<int>(std::string(line).size());
    EXPECT_EQ(cards.textAt(row, centerColumn(length), length), line);
  }
  EXPECT_EQ(cards.con.screen().cell(1, 1).fg, 2);  // the frame takes the title colour
}
