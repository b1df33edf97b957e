// Scripted tests of the masked field editor in the file cabinet and card manager styles.
#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_routines.h"
#include "support/harness.h"

namespace {

constexpr int ROW = 10;
constexpr int COL = 20;
constexpr char SHADE = static_cast<char>(176);
constexpr char BLOCK = static_cast<char>(219);

std::string shades(int n) {
  return std::string(static_cast<size_t>(n), SHADE);
}

// A console in the colour scheme of its program, so that screen colours, field colours and the
// black-on-white mark can all be told apart.
struct EditorConsole : TestConsole {
  explicit EditorConsole(ProgramStyle style) : TestConsole(std::move(style)) {
    if (con.style().id == ProgramId::Cards) {
      con.colors = ColorScheme{7, 1, 1, 7, true};
    } else {
      con.colors = ColorScheme{3, 1, 7, 4, true};
    }
    con.screenColors();
    con.cls();
  }

  EditorConsole& keys(const std::vector<Key>& list) {
    for (const Key& k : list) terminal.key(k);
    return *this;
  }

  // Edits a field at (ROW, COL); the script must end the input.
  FieldResult edit(std::string_view mask, std::string_view initial = "") {
    con.locate(ROW, COL);
    return editField(con, mask, initial);
  }

  // Edits a field until the scripted keys run out, leaving the editor waiting for a key.
  void editUntilWaiting(std::string_view mask, std::string_view initial = "") {
    bool ended = runUntilScriptEnds([&] { edit(mask, initial); });
    ASSERT_TRUE(ended) << "the editor returned before the script ran out";
  }

  // The characters of the field on the screen.
  std::string field(int length) {
    return rowBytes(ROW).substr(COL - 1, static_cast<size_t>(length));
  }

  // The colours of the field's cells, one letter each: 's' screen colours, 'f' field colours,
  // 'm' the black-on-white mark, 'b' the blinking field colours, '?' anything else.
  std::string fieldColours(int length) { return colourLetters(ROW, COL, length); }

  std::string colourLetters(int row, int col, int length) {
    std::string letters;
    for (int c = col; c < col + length; ++c) letters += colourLetter(con.screen().cell(row, c));
    return letters;
  }

  char colourLetter(const Cell& cell) const {
    const ColorScheme& k = con.colors;
    if (cell.fg == k.screenFg && cell.bg == k.screenBg) return 's';
    if (cell.fg == k.fieldFg && cell.bg == k.fieldBg) return 'f';
    if (cell.fg == 0 && cell.bg == 7) return 'm';
    if (cell.fg == k.fieldFg + 16 && cell.bg == k.fieldBg) return 'b';
    return '?';
  }
};

Key ch(char c) {
  return Key::character(static_cast<uint8_t>(c));
}
Key code(int c) {
  return Key::character(static_cast<uint8_t>(c));
}
const Key ENTER = Key::character(KEY_ENTER);
const Key BACKSPACE = Key::character(KEY_BACKSPACE);

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> list;
  for (char c : text) list.push_back(ch(c));
  return list;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string styleName(const ProgramStyle& style) {
  return style.name;
}

// ---------------------------------------------------------------------------------------------
// The function-key bar.

struct BarCase {
  ProgramStyle style;
  std::string text;
  int column;
};

TEST(FieldEditorBar, EachProgramWritesItsBarOnRow25InTheFieldColours) {
  const std::vector<BarCase> cases = {
      {fileCabinetStyle(),
       "     F1 EXIT   F2 BACK   F3 SCREEN DISPLAY   F4 PRINT   F5 SKIP   F6 SAVE", 1},
      {addresserStyle(),
       "     F1 EXIT   F2 BACK   F3 SCREEN DISPLAY   F4 PRINT   F5 SKIP   F6 SAVE", 1},
      {cardsStyle(), "  F1 EXIT   F2 BACK   F3 SCREEN   F4 PRINT   F5 SKIP   F6 GO/SAVE  ", 7},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(styleName(c.style));
    EditorConsole t(c.style);
    t.keys({ENTER}).edit("XXX");
    int length = static_cast<int>(c.text.size());
    EXPECT_EQ(t.rowBytes(25).substr(c.column - 1, c.text.size()), c.text);
    EXPECT_EQ(t.colourLetters(25, c.column, length), std::string(c.text.size(), 'f'));
    // Left of the bar and right of it the row is untouched (blank in the screen colours).
    EXPECT_EQ(t.rowBytes(25).substr(0, c.column - 1), std::string(c.column - 1, ' '));
    EXPECT_EQ(t.colourLetters(25, 1, c.column - 1), std::string(c.column - 1, 's'));
    EXPECT_EQ(t.con.screen().cell(25, c.column + length).ch, ' ');
    EXPECT_EQ(t.colourLetters(25, c.column + length, 1), "s");
  }
}

// ---------------------------------------------------------------------------------------------
// Which keys each kind of position takes, in each program.

struct KeyClassCase {
  ProgramStyle style;
  std::string mask;  // one position, so an accepted key ends the input by itself
  Key key;
  std::string expected;  // the returned text, or "" when the key is refused
};

TEST(FieldEditorKeys, PositionsTakeTheirOwnKeyClassAndBeepAtEveryOtherKey) {
  const ProgramStyle file = fileCabinetStyle();
  const ProgramStyle cards = cardsStyle();
  const std::vector<KeyClassCase> cases = {
      // "X" positions: space to "Z", lower case upper-cased.
      {file, "X", ch('y'), "Y"},
      {file, "X", ch('Z'), "Z"},
      {file, "X", ch(' '), " "},
      {file, "X", ch('!'), "!"},
      {file, "X", ch('7'), "7"},
      {file, "X", ch('@'), "@"},
      {file, "X", ch('['), ""},
      {file, "X", ch('\\'), ""},
      {file, "X", ch('^'), ""},
      {file, "X", ch('_'), ""},
      {file, "X", ch('`'), ""},
      {file, "X", ch('{'), ""},
      {file, "X", ch('~'), ""},
      {file, "X", code(130), ""},
      {file, "X", code(255), ""},
      {file, "X", code(127), ""},
      {file, "X", code(KEY_ESC), ""},
      {file, "X", code(KEY_TAB), ""},
      {file, "X", code(1), ""},
      {file, "X", code(31), ""},
      // The card manager also takes "[" to "_".
      {cards, "X", ch('y'), "Y"},
      {cards, "X", ch('['), "["},
      {cards, "X", ch('\\'), "\\"},
      {cards, "X", ch(']'), "]"},
      {cards, "X", ch('^'), "^"},
      {cards, "X", ch('_'), "_"},
      {cards, "X", ch('`'), ""},
      {cards, "X", ch('{'), ""},
      {cards, "X", ch('~'), ""},
      {cards, "X", code(130), ""},
      {cards, "X", code(KEY_ESC), ""},
      // "9" positions: "-" to "9" only.
      {file, "9", ch('-'), "-"},
      {file, "9", ch('.'), "."},
      {file, "9", ch('/'), "/"},
      {file, "9", ch('0'), "0"},
      {file, "9", ch('9'), "9"},
      {file, "9", ch('A'), ""},
      {file, "9", ch('a'), ""},
      {file, "9", ch('+'), ""},
      {file, "9", ch(','), ""},
      {file, "9", ch(' '), ""},
      {file, "9", ch(':'), ""},
      {file, "9", code(KEY_ESC), ""},
      {cards, "9", ch('-'), "-"},
      {cards, "9", ch('5'), "5"},
      {cards, "9", ch('_'), ""},
      {cards, "9", ch('+'), ""},
  };
  for (const KeyClassCase& c : cases) {
    SCOPED_TRACE(styleName(c.style) + " mask " + c.mask + " key " + keyName(c.key));
    EditorConsole t(c.style);
    FieldResult r = t.keys({c.key, ENTER}).edit(c.mask);
    if (c.expected.empty()) {
      EXPECT_EQ(t.terminal.takeBeeps(), 1);
      EXPECT_EQ(r.text, "");
      EXPECT_EQ(r.exitKey, ExitKey::Empty);
      EXPECT_TRUE(t.terminal.finished());
    } else {
      EXPECT_EQ(t.terminal.takeBeeps(), 0);
      EXPECT_EQ(r.text, c.expected);
      EXPECT_EQ(r.exitKey, ExitKey::Accept);
      EXPECT_FALSE(t.terminal.finished()) << "the one-position field waited for ENTER";
      EXPECT_EQ(t.field(1), c.expected);
      EXPECT_EQ(t.fieldColours(1), "s");
    }
  }
}

TEST(FieldEditorKeys, ExtendedKeysOtherThanF1ToF6BeepInBothPrograms) {
  const std::vector<uint8_t> scans = {SCAN_UP,           SCAN_DOWN,       SCAN_LEFT,
                                      SCAN_RIGHT,        SCAN_HOME,       SCAN_END,
                                      SCAN_INS,          SCAN_DEL,        SCAN_PGUP,
                                      SCAN_PGDN,         SCAN_F7,         SCAN_F10,
                                      SCAN_F11,          SCAN_F12,        SCAN_SHIFT_F1,
                                      SCAN_SHIFT_F1 + 5, SCAN_CTRL_F1,    SCAN_CTRL_F1 + 5,
                                      SCAN_ALT_F1,       SCAN_ALT_F1 + 1, 0};
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    for (uint8_t scan : scans) {
      for (const std::string mask : {"XX", "99"}) {
        Key key = Key::extended(scan);
        SCOPED_TRACE(styleName(style) + " " + mask + " " + keyName(key));
        EditorConsole t(style);
        FieldResult r = t.keys(typed("1") + std::vector<Key>{key, ch('2')}).edit(mask);
        EXPECT_EQ(t.terminal.takeBeeps(), 1);
        EXPECT_EQ(r.text, "12");
        EXPECT_EQ(r.exitKey, ExitKey::Accept);
      }
    }
  }
}

TEST(FieldEditorKeys, MixedMaskChecksEachPositionByItsOwnClass) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys(typed("a") + typed("b1x2.-")).edit("X9999");
  EXPECT_EQ(r.text, "A12.-");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_EQ(t.terminal.takeBeeps(), 2);  // "b" and "x" at numeric positions
}

TEST(FieldEditorKeys, CharactersRefusedByTheCallerBeepLikeThoseOfAnotherClass) {
  EditorConsole t(cardsStyle());
  t.keys(typed("A[B]C"));
  t.con.locate(ROW, COL);
  FieldResult r = editField(t.con, "XXX", "", "[]");
  EXPECT_EQ(r.text, "ABC");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_EQ(t.terminal.takeBeeps(), 2);
}

// ---------------------------------------------------------------------------------------------
// Ending the input: a full field, ENTER, ENTER on nothing.

TEST(FieldEditorEnding, FullFieldEndsByItselfAndIsShownAsPlainText) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    FieldResult r = t.keys(typed("abc") + typed("d")).edit("XXX");
    EXPECT_EQ(r.text, "ABC");
    EXPECT_EQ(r.exitKey, ExitKey::Accept);
    EXPECT_FALSE(t.terminal.finished()) << "the full field read one key too many";
    EXPECT_EQ(t.field(4), "ABC ");
    EXPECT_EQ(t.fieldColours(3), "sss");
    EXPECT_EQ(t.terminal.takeBeeps(), 0);
  }
}

TEST(FieldEditorEnding, EnterReturnsWhatWasTypedWithTheLiteralsPassedAndNoPadding) {
  struct Case {
    std::string mask;
    std::string typedText;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"XXXXXXXX", "ab1", "AB1"},
      {"(999)999-9999", "123", "(123)"},
      {"99-99-9999", "12", "12-"},
      {"99-99-9999", "1231", "12-31-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " typed " + c.typedText);
    EditorConsole t(fileCabinetStyle());
    FieldResult r = t.keys(typed(c.typedText) + std::vector<Key>{ENTER}).edit(c.mask);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.exitKey, ExitKey::Accept);
    int length = static_cast<int>(c.mask.size());
    EXPECT_EQ(t.field(length), c.expected + std::string(c.mask.size() - c.expected.size(), ' '));
    EXPECT_EQ(t.fieldColours(length), std::string(c.mask.size(), 's'));
  }
}

TEST(FieldEditorEnding, ADateFilledToTheEndReturnsItsTenCharacters) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys(typed("12311990")).edit("99-99-9999");
  EXPECT_EQ(r.text, "12-31-1990");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_TRUE(t.terminal.finished());
}

TEST(FieldEditorEnding, EnterOnAnEmptyFieldIsEmptyAndLeavesTheFieldBlank) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    FieldResult r = t.keys({ENTER}).edit("XXXXXXXX");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.exitKey, ExitKey::Empty);
    EXPECT_EQ(t.field(8), "        ");
    EXPECT_EQ(t.fieldColours(8), "ssssssss");
    EXPECT_EQ(t.terminal.takeBeeps(), 0);
  }
}

TEST(FieldEditorEnding, ClosingSetsTheBorderOnlyWhereTheProgramDoesThat) {
  EditorConsole file(fileCabinetStyle());
  file.con.setBorder(5);
  file.keys({ENTER}).edit("X");
  EXPECT_EQ(file.con.screen().border(), 1);

  EditorConsole cards(cardsStyle());
  cards.con.setBorder(5);
  cards.keys({ENTER}).edit("X");
  EXPECT_EQ(cards.con.screen().border(), 5);
}

// ---------------------------------------------------------------------------------------------
// The waiting mark.

struct MarkCase {
  ProgramStyle style;
  std::string initial;
  std::string typedText;
  std::string look;     // the field's four cells while the editor waits
  std::string colours;  // their colours
  int waitingPosition;
};

TEST(FieldEditorMark, EachProgramMarksTheWaitingPositionOnEveryPoll) {
  const std::string B(1, BLOCK);
  const std::vector<MarkCase> cases = {
      // The file cabinet prints nothing over an empty position, the pending initial character
      // in black on white.
      {fileCabinetStyle(), "", "", shades(4), "ffff", 1},
      {fileCabinetStyle(), "", "ab", "AB" + shades(2), "ffff", 3},
      {fileCabinetStyle(), "ABC", "", "ABC" + shades(1), "mfff", 1},
      // The card manager blinks a block, or the pending initial character.
      {cardsStyle(), "", "", B + shades(3), "bfff", 1},
      {cardsStyle(), "", "ab", "AB" + B + shades(1), "ffbf", 3},
      {cardsStyle(), "ABC", "", "ABC" + shades(1), "bfff", 1},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(styleName(c.style) + " initial '" + c.initial + "' typed '" + c.typedText + "'");
    EditorConsole t(c.style);
    t.keys(typed(c.typedText));
    t.terminal.idle(3);
    t.editUntilWaiting("XXXX", c.initial);
    EXPECT_EQ(t.field(4), c.look);
    EXPECT_EQ(t.fieldColours(4), c.colours);
    EXPECT_EQ(t.con.row(), ROW);
    EXPECT_EQ(t.con.col(), COL + c.waitingPosition - 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The telephone mask: literals, the leading literal and backing over ")".

const std::string PHONE = "(999)999-9999";

TEST(FieldEditorPhone, OpensWithItsLiteralsAndWaitsAtPositionTwo) {
  EditorConsole t(fileCabinetStyle());
  t.editUntilWaiting(PHONE);
  EXPECT_EQ(t.field(13), "(" + shades(3) + ")" + shades(3) + "-" + shades(4));
  EXPECT_EQ(t.fieldColours(13), std::string(13, 'f'));
  EXPECT_EQ(t.con.col(), COL + 1);

  EditorConsole cards(cardsStyle());
  cards.editUntilWaiting(PHONE);
  EXPECT_EQ(cards.field(3), std::string("(") + BLOCK + SHADE);
  EXPECT_EQ(cards.fieldColours(3), "fbf");
}

TEST(FieldEditorPhone, TenDigitsEndTheInputWithTheWholeFilledMask) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys(typed("5551234567") + std::vector<Key>{ENTER}).edit(PHONE);
  EXPECT_EQ(r.text, "(555)123-4567");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_FALSE(t.terminal.finished());
  EXPECT_EQ(t.field(13), "(555)123-4567");
  EXPECT_EQ(t.fieldColours(13), std::string(13, 's'));
}

TEST(FieldEditorPhone, EnterAtPositionTwoIsEmptyWithTheLeadingLiteral) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    FieldResult r = t.keys({ENTER}).edit(PHONE);
    EXPECT_EQ(r.text, "(");
    EXPECT_EQ(r.exitKey, ExitKey::Empty);
    // Empty shows the (empty) initial value again over the whole field.
    EXPECT_EQ(t.field(13), std::string(13, ' '));
  }
}

TEST(FieldEditorPhone, FunctionKeyAtPositionTwoKeepsItsOwnExit) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys({functionKey(2)}).edit(PHONE);
  EXPECT_EQ(r.text, "(");
  EXPECT_EQ(r.exitKey, ExitKey::Back);
}

TEST(FieldEditorPhone, BackspaceOverTheParenthesisLeavesTwoDigitsAndTheCursorAtFour) {
  EditorConsole t(fileCabinetStyle());
  t.keys(typed("123") + std::vector<Key>{BACKSPACE});
  t.editUntilWaiting(PHONE);
  EXPECT_EQ(t.field(13), std::string("(12") + BLOCK + shades(4) + "-" + shades(4));
  EXPECT_EQ(t.fieldColours(13), std::string(13, 'f'));
  EXPECT_EQ(t.con.col(), COL + 3);
  EXPECT_EQ(t.terminal.takeBeeps(), 0);

  EditorConsole cards(cardsStyle());
  cards.keys(typed("123") + std::vector<Key>{BACKSPACE});
  cards.editUntilWaiting(PHONE);
  EXPECT_EQ(cards.field(6), std::string("(12") + BLOCK + shades(2));
  EXPECT_EQ(cards.fieldColours(6), "fffbff");
}

TEST(FieldEditorPhone, AfterBackspaceTheValueHoldsTheParenthesisAndTwoDigits) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys(typed("123") + std::vector<Key>{BACKSPACE, ENTER}).edit(PHONE);
  EXPECT_EQ(r.text, "(12");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
}

TEST(FieldEditorPhone, TypingOnAfterBackspacePrintsTheLiteralAgain) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r =
      t.keys(typed("123") + std::vector<Key>{BACKSPACE} + typed("94567890")).edit(PHONE);
  EXPECT_EQ(r.text, "(129)456-7890");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_EQ(t.field(13), "(129)456-7890");
}

TEST(FieldEditorPhone, BackspaceOverTheHyphenSkipsOnlyThatLiteral) {
  EditorConsole t(fileCabinetStyle());
  t.keys(typed("123456") + std::vector<Key>{BACKSPACE});
  t.editUntilWaiting(PHONE);
  EXPECT_EQ(t.field(13), std::string("(123)45") + BLOCK + shades(5));
  EXPECT_EQ(t.con.col(), COL + 7);
}

// ---------------------------------------------------------------------------------------------
// Backspace.

TEST(FieldEditorBackspace, AtTheFirstPositionOrBehindTheLeadingLiteralItBeepsOnly) {
  struct Case {
    std::string mask;
    std::string look;
  };
  const std::vector<Case> cases = {{"XXX", shades(3)}, {PHONE, "(" + shades(3) + ")"}};
  for (const Case& c : cases) {
    for (uint8_t deleteCode : {KEY_BACKSPACE, uint8_t{29}}) {
      SCOPED_TRACE(c.mask + " code " + std::to_string(deleteCode));
      EditorConsole t(fileCabinetStyle());
      t.keys({code(deleteCode)});
      t.editUntilWaiting(c.mask);
      EXPECT_EQ(t.terminal.takeBeeps(), 1);
      EXPECT_EQ(t.field(static_cast<int>(c.look.size())), c.look);
      EXPECT_EQ(t.con.col(), COL + (c.mask == PHONE ? 1 : 0));
    }
  }
}

TEST(FieldEditorBackspace, BothDeleteCodesRemoveTheLastCharacter) {
  for (uint8_t deleteCode : {KEY_BACKSPACE, uint8_t{29}}) {
    SCOPED_TRACE(deleteCode);
    EditorConsole t(fileCabinetStyle());
    FieldResult r = t.keys(typed("abc") + std::vector<Key>{code(deleteCode), code(deleteCode)} +
                           typed("z") + std::vector<Key>{ENTER})
                        .edit("XXXXX");
    EXPECT_EQ(r.text, "AZ");
    EXPECT_EQ(r.exitKey, ExitKey::Accept);
    EXPECT_EQ(t.terminal.takeBeeps(), 0);
  }
}

TEST(FieldEditorBackspace, LeavesABlockWhereTheNextCharacterGoes) {
  EditorConsole t(fileCabinetStyle());
  t.keys(typed("abc") + std::vector<Key>{BACKSPACE});
  t.editUntilWaiting("XXXXX");
  EXPECT_EQ(t.field(5), std::string("AB") + BLOCK + shades(2));
  EXPECT_EQ(t.fieldColours(5), "fffff");
  EXPECT_EQ(t.con.col(), COL + 2);
}

TEST(FieldEditorBackspace, DeletingEverythingThenEnterIsEmpty) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r =
      t.keys(typed("ab") + std::vector<Key>{BACKSPACE, BACKSPACE, BACKSPACE, ENTER}).edit("XXXXX");
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.exitKey, ExitKey::Empty);
  EXPECT_EQ(t.terminal.takeBeeps(), 1);  // the third backspace, at the first position
}

// ---------------------------------------------------------------------------------------------
// A field that opens showing its current value.

const std::string NAME_MASK(36, 'X');
const std::string SMITH = "SMITH" + std::string(31, ' ');

TEST(FieldEditorInitial, TheFieldOpensShowingTheValueAndShadingAfterIt) {
  EditorConsole t(fileCabinetStyle());
  t.editUntilWaiting("XXXXXXXX", "AB");
  EXPECT_EQ(t.field(8), "AB" + shades(6));
}

TEST(FieldEditorInitial, EnterAtOnceIsEmptyAndShowsTheOldValueAgain) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    FieldResult r = t.keys({ENTER}).edit(NAME_MASK, SMITH);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.exitKey, ExitKey::Empty);
    EXPECT_EQ(t.field(37), SMITH + " ");
    EXPECT_EQ(t.fieldColours(36), std::string(36, 's'));
  }
}

TEST(FieldEditorInitial, TheFirstTypedCharacterWipesTheOldValue) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    t.keys(typed("j"));
    t.editUntilWaiting(NAME_MASK, SMITH);
    std::string mark = style.blinkingMark ? std::string(1, BLOCK) : shades(1);
    EXPECT_EQ(t.field(36), "J" + mark + shades(34));
    EXPECT_EQ(t.con.col(), COL + 1);
  }
}

TEST(FieldEditorInitial, OneTypedLetterThenEnterReplacesTheWholeValue) {
  EditorConsole t(fileCabinetStyle());
  FieldResult r = t.keys(typed("j") + std::vector<Key>{ENTER}).edit(NAME_MASK, SMITH);
  EXPECT_EQ(r.text, "J");
  EXPECT_EQ(r.exitKey, ExitKey::Accept);
  EXPECT_EQ(t.field(36), "J" + std::string(35, ' '));
}

TEST(FieldEditorInitial, TypeDeleteEnterIsEmptyButTheFieldStaysBlank) {
  for (const ProgramStyle& style : {fileCabinetStyle(), cardsStyle()}) {
    SCOPED_TRACE(styleName(style));
    EditorConsole t(style);
    FieldResult r = t.keys(typed("j") + std::vector<Key>{BACKSPACE, ENTER}).edit(NAME_MASK, SMITH);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.exitKey, ExitKey::Empty);
    EXPECT_EQ(t.field(36), std::string(36, ' '));
    EXPECT_EQ(t.fieldColours(36), std::string(36, 's'));
  }
}

TEST(FieldEditorInitial, TheWipeBehindALeadingLiteralShadesTheOtherLiteralsUntilReached) {
  EditorConsole t(fileCabinetStyle());
  t.keys(typed("9"));
  t.editUntilWaiting(PHONE, "(555)123-4567");
  EXPECT_EQ(t.field(13), "(9" + shades(11));
  EditorConsole on(fileCabinetStyle());
  on.keys(typed("999"));
  on.editUntilWaiting(PHONE, "(555)123-4567");
  EXPECT_EQ(on.field(13), "(999)" + shades(8));
}

// A value longer than its field (a number written by hand in a file) is drawn only as far as
// the field reaches, however the input goes on or ends.
TEST(FieldEditorInitial, AValueLongerThanTheFieldIsNeverDrawnPastIt) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"waiting", {}, false},
      {"one typed", typed("3"), false},
      {"ENTER", {ENTER}, true},
      {"F1", {functionKey(1)}, true},
      {"F2", {functionKey(2)}, true},
  };
  for (const ProgramStyle& style : {fileCabinetStyle(), addresserStyle(), cardsStyle()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(styleName(style) + " " + c.name);
      EditorConsole t(style);
      t.keys(c.keys);
      if (c.ends) {
        t.edit("99", "0.5");
      } else {
        t.editUntilWaiting("99", "0.5");
      }
      EXPECT_EQ(t.rowBytes(ROW).substr(COL + 1, 3), "   ");
    }
    EditorConsole opened(style);
    opened.editUntilWaiting("99", "0.5");
    EXPECT_EQ(opened.field(2), "0.") << styleName(style);
  }
}

// ---------------------------------------------------------------------------------------------
// F1-F6, with and without typed text, in both programs. The field is "XXXXX" showing "ABC".

struct FunctionKeyCase {
  bool cards;
  int fkey;
  std::string typedText;
  std::string look;     // the field's five cells afterwards
  std::string colours;  // their colours, as in EditorConsole::fieldColours
};

TEST(FieldEditorFunctionKeys, EachKeyReturnsItsExitAndRedrawsAsTheProgramDoes) {
  const std::string S = shades(1);
  std::vector<FunctionKeyCase> cases = {
      // F1 leaves the field in the field colours; only the untouched initial value is plain.
      {false, 1, "", "ABC" + S + S, "sssff"},
      {false, 1, "q", "Q" + shades(4), "fffff"},
      {true, 1, "", "ABC  ", "sssss"},
      {true, 1, "q", "  " + shades(3), "ssfff"},
  };
  for (int n = 2; n <= 6; ++n) {
    // The file cabinet shows what was typed as plain text; the card manager shows the initial
    // value in its current state, which is gone once something was typed.
    cases.push_back({false, n, "", "     ", "sssss"});
    cases.push_back({false, n, "q", "Q    ", "sssss"});
    cases.push_back({true, n, "", "ABC  ", "sssss"});
    cases.push_back({true, n, "q", "     ", "sssss"});
  }
  for (const FunctionKeyCase& c : cases) {
    ProgramStyle style = c.cards ? cardsStyle() : fileCabinetStyle();
    SCOPED_TRACE(styleName(style) + " F" + std::to_string(c.fkey) + " after '" + c.typedText + "'");
    EditorConsole t(style);
    t.con.setBorder(5);
    FieldResult r =
        t.keys(typed(c.typedText) + std::vector<Key>{functionKey(c.fkey)}).edit("XXXXX", "ABC");
    EXPECT_EQ(r.exitKey, static_cast<ExitKey>(c.fkey));
    EXPECT_EQ(r.text, c.typedText.empty() ? "" : "Q");
    EXPECT_EQ(t.field(5), c.look);
    EXPECT_EQ(t.fieldColours(5), c.colours);
    EXPECT_EQ(t.terminal.takeBeeps(), 0);
    EXPECT_EQ(t.con.screen().border(), c.cards ? 5 : 1);
  }
}

TEST(FieldEditorFunctionKeys, WithoutAnInitialValueNothingTypedIsNotEmpty) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EditorConsole t(cardsStyle());
    FieldResult r = t.keys({functionKey(n)}).edit("XXXX");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.exitKey, static_cast<ExitKey>(n));
  }
}

// ---------------------------------------------------------------------------------------------
// The confirmation step.

TEST(ConfirmExitBackOr, OnlyExitBackAndTheConfirmingKeyEndIt) {
  struct Case {
    ExitKey confirming;
    Key ending;
    ExitKey expected;
  };
  const std::vector<Case> cases = {
      {ExitKey::Save, functionKey(6), ExitKey::Save},
      {ExitKey::Save, functionKey(1), ExitKey::Exit},
      {ExitKey::Save, functionKey(2), ExitKey::Back},
      {ExitKey::Print, functionKey(4), ExitKey::Print},
      {ExitKey::Print, functionKey(2), ExitKey::Back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.ending));
    EditorConsole t(fileCabinetStyle());
    t.keys({c.ending});
    t.con.locate(20, 50);
    EXPECT_EQ(confirmExitBackOr(t.con, c.confirming), c.expected);
    EXPECT_EQ(t.terminal.takeBeeps(), 0);
  }
}

TEST(ConfirmExitBackOr, EveryOtherEndingBeepsAndAsksAgainAtTheSamePlace) {
  EditorConsole t(cardsStyle());
  // "y" ends the one-letter field, ENTER is Empty, F3 and F4 are not offered, "{" is refused by
  // the field itself; F6 then confirms.
  t.keys({ch('y'), ENTER, functionKey(3), functionKey(4), ch('{'), functionKey(6)});
  t.con.locate(20, 50);
  EXPECT_EQ(confirmExitBackOr(t.con, ExitKey::Save), ExitKey::Save);
  EXPECT_EQ(t.terminal.takeBeeps(), 5);
  EXPECT_TRUE(t.terminal.finished());
}

TEST(ConfirmExitBackOr, TheFieldIsReadAgainAtTheOriginalPlace) {
  EditorConsole t(cardsStyle());
  t.keys({ch('y'), ENTER, functionKey(5)});
  bool ended = t.runUntilScriptEnds([&] {
    t.con.locate(20, 50);
    confirmExitBackOr(t.con, ExitKey::Save);
  });
  ASSERT_TRUE(ended);
  EXPECT_EQ(t.terminal.takeBeeps(), 3);
  // The fourth round waits at column 50 with its blinking block; nothing was drawn beside it.
  EXPECT_EQ(t.con.screen().cell(20, 50).ch, CH_BLOCK);
  EXPECT_EQ(t.colourLetters(20, 49, 3), "sbs");
  EXPECT_EQ(t.rowBytes(20).substr(50), std::string(30, ' '));
  EXPECT_EQ(t.rowBytes(20).substr(0, 49), std::string(49, ' '));
}

TEST(ConfirmExitOr, OnlyF1AndTheConfirmingKeyEndIt) {
  EditorConsole t(fileCabinetStyle());
  // F2 is no way back here: it beeps like ENTER and a letter.
  t.keys({functionKey(2), ENTER, ch('x'), functionKey(6)});
  t.con.locate(12, 40);
  EXPECT_EQ(confirmExitOr(t.con, ExitKey::Save), ExitKey::Save);
  EXPECT_EQ(t.terminal.takeBeeps(), 3);
  t.keys({functionKey(1)});
  EXPECT_EQ(confirmExitOr(t.con, ExitKey::Save), ExitKey::Exit);
  EXPECT_EQ(t.terminal.takeBeeps(), 0);
}

}  // namespace
