#include "console/screen_routines.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

std::string cells(TestConsole& tc, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(tc.con.screen().cell(row, c).ch);
  return out;
}

std::string bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

struct FrameCase {
  int style;
  std::string top, side, bottom;  // top row: corner, line, corner; side: vertical; bottom row
};

void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << "style " << c.style;
}

class DrawFrameStyles : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DrawFrameStyles, DrawsOutlineAndLeavesInteriorAlone) {
  const FrameCase& fc = GetParam();
  TestConsole tc;
  tc.con.cls();
  tc.con.printAt(3, 4, "x");
  drawFrame(tc.con, 2, 3, 5, 7, fc.style);
  EXPECT_EQ(cells(tc, 2, 3, 7), fc.top);
  EXPECT_EQ(cells(tc, 3, 3, 3), fc.side);
  EXPECT_EQ(cells(tc, 4, 7, 7), fc.side);
  EXPECT_EQ(cells(tc, 5, 3, 7), fc.bottom);
  EXPECT_EQ(cells(tc, 3, 4, 6), "x  ");  // interior untouched
  EXPECT_EQ(cells(tc, 2, 8, 8), " ");
}

INSTANTIATE_TEST_SUITE_P(
    AllStyles, DrawFrameStyles,
    ::testing::Values(FrameCase{1, bytes({201, 205, 205, 205, 187}), bytes({186}), bytes({200, 205, 205, 205, 188})},
                      FrameCase{2, bytes({218, 196, 196, 196, 191}), bytes({179}), bytes({192, 196, 196, 196, 217})},
                      FrameCase{3, std::string(5, '\xB1'), "\xB1", std::string(5, '\xB1')},
                      FrameCase{4, std::string(5, '\xDB'), "\xDB", std::string(5, '\xDB')},
                      FrameCase{5, std::string(5, '\xDB'), "\xDB", std::string(5, '\xDB')},
                      FrameCase{0, std::string(5, '\xDB'), "\xDB", std::string(5, '\xDB')}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
      return "Style" + std::to_string(info.param.style);
    });

TEST(DrawFrame, ShadedFooterOverwritesBodyFrameBottom) {
  TestConsole tc;
  drawFrame(tc.con, 4, 1, 22, 80, 2);
  drawFrame(tc.con, 22, 1, 24, 80, 3);
  EXPECT_EQ(tc.rowBytes(22), std::string(80, '\xB1'));
  EXPECT_EQ(tc.con.screen().cell(21, 1).ch, 179);
}

TEST(DrawFrame, HeightTwoHasAdjacentLinesAndNoSides) {
  TestConsole tc;
  drawFrame(tc.con, 10, 5, 11, 9, 1);
  EXPECT_EQ(cells(tc, 10, 5, 9), bytes({201, 205, 205, 205, 187}));
  EXPECT_EQ(cells(tc, 11, 5, 9), bytes({200, 205, 205, 205, 188}));
  EXPECT_EQ(cells(tc, 12, 5, 9), "     ");
}

TEST(DrawFrame, UsesSelectedColours) {
  TestConsole tc;
  tc.con.color(3, 1);
  drawFrame(tc.con, 1, 1, 3, 80, 1);
  EXPECT_EQ(tc.con.screen().cell(1, 40).fg, 3);
  EXPECT_EQ(tc.con.screen().cell(2, 80).bg, 1);
}

TEST(CenterText, EvenAndOddLengths) {
  TestConsole tc;
  centerText(tc.con, 2, "TOLVANE FILE CABINET");  // 20 characters: columns 30-49
  EXPECT_EQ(tc.con.screen().cell(2, 29).ch, ' ');
  EXPECT_EQ(tc.con.screen().cell(2, 30).ch, 'T');
  EXPECT_EQ(tc.con.screen().cell(2, 49).ch, 'T');
  EXPECT_EQ(tc.con.screen().cell(2, 50).ch, ' ');
  EXPECT_EQ(tc.con.col(), 50);
  std::string choice = "Enter monitor type: C-color  M-mono or  P-print instructions   Q-quit";
  ASSERT_EQ(choice.size(), 69u);
  centerText(tc.con, 24, choice);
  EXPECT_EQ(tc.con.screen().cell(24, 6).ch, 'E');
  EXPECT_EQ(tc.con.screen().cell(24, 74).ch, 't');
}

TEST(CenterColumn, StartsAtFortyLessHalfTheLength) {
  struct Case { int length, first, last; };
  const Case cases[] = {{1, 40, 40}, {2, 39, 40}, {20, 30, 49}, {40, 20, 59},
                        {69, 6, 74}, {76, 2, 77}, {79, 1, 79}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(centerColumn(c.length), c.first);
    EXPECT_EQ(centerColumn(c.length) + c.length - 1, c.last);
  }
}

TEST(LabelAt, EndsInColumn39AndLeavesCursorAt40) {
  TestConsole tc;
  labelAt(tc.con, 12, "COMPANY NAME: ");
  EXPECT_EQ(tc.row(12), std::string(25, ' ') + "COMPANY NAME:");
  EXPECT_EQ(tc.con.screen().cell(12, 26).ch, 'C');
  EXPECT_EQ(tc.con.screen().cell(12, 39).ch, ' ');
  EXPECT_EQ(tc.con.row(), 12);
  EXPECT_EQ(tc.con.col(), 40);
}

TEST(GetCommandKey, UpperCasesAndRefusesControlAndExtendedKeys) {
  TestConsole tc;
  tc.terminal.type("q");
  EXPECT_EQ(getCommandKey(tc.con), "Q");
  tc.terminal.type("{").key(Key::extended(SCAN_UP)).key(Key::character(KEY_ESC)).enter().type("[");
  EXPECT_EQ(getCommandKey(tc.con), "[");
  EXPECT_EQ(tc.terminal.takeBeeps(), 4);
  tc.terminal.type("`_7");
  EXPECT_EQ(getCommandKey(tc.con), "`");
  EXPECT_EQ(getCommandKey(tc.con), "_");
  EXPECT_EQ(getCommandKey(tc.con), "7");
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  EXPECT_EQ(tc.row(1), "");  // never echoed
}

TEST(WaitForEnter, BeepsOnOtherKeysAndClearsRow24) {
  TestConsole tc;
  tc.con.colors = ColorScheme{3, 1, 7, 4};
  tc.con.screenColors();
  tc.con.printAt(24, 1, "old text on the message row");
  tc.terminal.type("Y").key(Key::character(KEY_ESC)).idle(3).enter();
  waitForEnter(tc.con);
  EXPECT_EQ(tc.terminal.takeBeeps(), 2);
  EXPECT_EQ(tc.row(24), "");
  EXPECT_EQ(tc.con.screen().cell(24, 29).bg, 1);
  EXPECT_EQ(tc.con.screen().cell(24, 80).ch, ' ');
  EXPECT_EQ(tc.con.screen().fg(), 3);
  EXPECT_EQ(tc.con.screen().bg(), 1);
}

TEST(WaitForEnter, ShowsPromptInFieldColoursWhileWaiting) {
  TestConsole tc;
  tc.con.colors = ColorScheme{3, 1, 7, 4};
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { waitForEnter(tc.con); }));
  EXPECT_EQ(tc.row(24), std::string(28, ' ') + "Press ENTER to continue.");
  EXPECT_EQ(tc.con.screen().cell(24, 29).fg, 7);
  EXPECT_EQ(tc.con.screen().cell(24, 29).bg, 4);
}

}  // namespace
