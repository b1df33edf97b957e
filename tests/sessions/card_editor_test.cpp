// The full-screen card editor on a scripted console: typing over the screen, the cursor keys and
// their limits, the column-80 rule, the flashing cursor cell, and reading the page back.
#include "cards/card_editor.h"

#include <gtest/gtest.h>

#include "sessions/cards_session.h"

namespace {

const Key ESC = Key::character(KEY_ESC);
const Key BACKSPACE = Key::character(KEY_BACKSPACE);

Key scan(uint8_t code) { return Key::extended(code); }

// A console showing a page of dots on rows 1-18, so that every cell the editor writes shows.
struct EditorSession {
  EditorSession() : tc(cardsStyle()) {
    tc.con.colors = ColorScheme{1, 7, 7, 1, true};
    tc.con.screenColors();
    tc.con.cls();
    for (int row = 1; row <= 18; ++row) tc.con.printAt(row, 1, std::string(80, '.'));
  }
  // Starts the editor at a cell; the script must end with ESC (or run out).
  bool editFrom(int row, int col) {
    tc.con.locate(row, col);
    return tc.runUntilScriptEnds([&] { editCardScreen(tc.con, 18); });
  }
  ScriptedTerminal& keys() { return tc.terminal; }
  uint8_t cell(int row, int col) { return tc.con.screen().cell(row, col).ch; }
  TestConsole tc;
};

}  // namespace

TEST(CardEditor, TypingOverwritesInCapitalsAndEscEnds) {
  EditorSession s;
  s.keys().type("abc[~").key(ESC);
  EXPECT_FALSE(s.editFrom(1, 1));
  EXPECT_EQ(s.tc.rowBytes(1).substr(0, 7), "ABC[~..");
  std::string page = collectScreenText(s.tc.con);
  ASSERT_EQ(page.size(), 1440u);
  EXPECT_EQ(page.substr(0, 6), "ABC[~.");
  EXPECT_EQ(page.find('\xDB'), std::string::npos) << "no cursor mark in the page";
  EXPECT_EQ(s.tc.terminal.beeps(), 0);
}

TEST(CardEditor, ColumnEightyIsNeverTypedInto) {
  EditorSession s;
  s.keys().type("XY").key(ESC);
  s.editFrom(1, 79);
  EXPECT_EQ(s.cell(1, 79), 'X');
  EXPECT_EQ(s.cell(1, 80), '.') << "column 80 keeps what it showed";
  EXPECT_EQ(s.cell(2, 1), 'Y');
  EXPECT_EQ(s.tc.con.col(), 2);

  // On the last row the next position is column 1 of that row itself.
  EditorSession last;
  last.keys().key(scan(SCAN_END)).type("Z").key(ESC);
  last.editFrom(18, 5);
  EXPECT_EQ(last.cell(18, 80), '.');
  EXPECT_EQ(last.cell(18, 1), 'Z');
  EXPECT_EQ(last.tc.con.row(), 18);
  EXPECT_EQ(last.tc.con.col(), 2);
}

TEST(CardEditor, ControlCharactersAreWrittenAsGlyphsAndMoveLikeAnyCharacter) {
  EditorSession s;
  s.keys().key(Key::character(1)).key(Key::character(31)).key(ESC);
  s.editFrom(3, 80);
  EXPECT_EQ(s.cell(3, 80), '.');
  EXPECT_EQ(s.cell(4, 1), 1);
  EXPECT_EQ(s.cell(4, 2), 31);
  EXPECT_EQ(s.tc.con.col(), 3);
}

TEST(CardEditor, CursorKeysMoveAndBeepAtTheirLimits) {
  struct MoveCase {
    const char* what;
    int row, col;  // where the editor starts
    Key key;
    int endRow, endCol;
    int beeps;
  };
  const std::vector<MoveCase> cases = {
      {"ENTER goes to the next row", 5, 40, Key::character(KEY_ENTER), 6, 1, 0},
      {"ENTER on row 18", 18, 40, Key::character(KEY_ENTER), 18, 40, 1},
      {"Down on row 18", 18, 40, scan(SCAN_DOWN), 18, 40, 1},
      {"Down", 5, 40, scan(SCAN_DOWN), 6, 40, 0},
      {"Up on row 1", 1, 40, scan(SCAN_UP), 1, 40, 1},
      {"Up", 5, 40, scan(SCAN_UP), 4, 40, 0},
      {"Left in column 1", 5, 1, scan(SCAN_LEFT), 5, 1, 1},
      {"Right in column 80", 5, 80, scan(SCAN_RIGHT), 5, 80, 1},
      {"Right", 5, 40, scan(SCAN_RIGHT), 5, 41, 0},
      {"Home", 5, 40, scan(SCAN_HOME), 5, 1, 0},
      {"End", 5, 40, scan(SCAN_END), 5, 80, 0},
      {"backspace in column 1", 5, 1, BACKSPACE, 5, 1, 1},
      {"F2", 5, 40, functionKey(2), 5, 40, 1},
      {"Alt-F1, whose scan code is that of h", 5, 40, scan(SCAN_ALT_F1), 5, 40, 1},
      {"Del", 5, 40, scan(SCAN_DEL), 5, 40, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    s.keys().key(c.key);
    EXPECT_TRUE(s.editFrom(c.row, c.col));
    EXPECT_EQ(s.tc.con.row(), c.endRow);
    EXPECT_EQ(s.tc.con.col(), c.endCol);
    EXPECT_EQ(s.tc.terminal.beeps(), c.beeps);
    // Nothing but the flashing cursor cell was written.
    std::string page = collectScreenText(s.tc.con);
    size_t cursor = static_cast<size_t>((c.endRow - 1) * 80 + c.endCol - 1);
    page[cursor] = '.';
    EXPECT_EQ(page, std::string(1440, '.'));
  }
}

TEST(CardEditor, BackspaceMovesLeftWithoutErasing) {
  EditorSession s;
  s.keys().type("AB").key(BACKSPACE).key(BACKSPACE).type("C").key(ESC);
  s.editFrom(2, 10);
  EXPECT_EQ(s.tc.rowBytes(2).substr(9, 3), "CB.");
  EXPECT_EQ(s.tc.con.col(), 11);
}

TEST(CardEditor, TheCursorCellFlashesWhileWaitingAndShowsItsOwnCharacterAfterwards) {
  EditorSession s;
  std::vector<uint8_t> shown;
  s.keys().watchPresents([&](const Screen& screen) { shown.push_back(screen.cell(4, 4).ch); });
  s.keys().idle(4).key(scan(SCAN_RIGHT)).key(ESC);
  s.editFrom(4, 4);
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0], 219);
  EXPECT_EQ(shown[1], ' ');
  EXPECT_EQ(shown[2], 219);
  EXPECT_EQ(s.cell(4, 4), '.');
  EXPECT_EQ(s.cell(4, 5), '.') << "ESC put the next cell's own character back";
}
