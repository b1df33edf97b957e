#include "cards/card_editor.h"

#include "console/screen_routines.h"

namespace {

constexpr int LAST_COLUMN = 80;

struct Position {
  int row;
  int col;
};

// A key that writes its character into the cell: any one-character key but the three that
// move or end (backspace, ENTER, ESC). Control characters 1-31 count, shown as their glyphs.
bool writesCharacter(const Key& key) {
  return !key.isExtended() && key.code != KEY_BACKSPACE && key.code != KEY_ENTER &&
         key.code != KEY_ESC;
}

void putCell(Console& con, Position at, uint8_t ch) {
  con.locate(at.row, at.col);
  con.putChar(ch);
  con.locate(at.row, at.col);
}

// Waits for a key, flashing the cell under the cursor on every poll.
Key waitFlashing(Console& con, Position at) {
  for (;;) {
    bool showsBlock = con.screen().cell(at.row, at.col).ch == CH_BLOCK;
    putCell(con, at, showsBlock ? ' ' : CH_BLOCK);
    if (auto key = con.inkey()) return *key;
  }
}

// Moves the cursor for an extended key by its scan code; false when the key does nothing here
// (an arrow at its limit, or any other extended key).
bool moveByScanCode(Position& at, uint8_t scan, int maxRow) {
  if (scan == SCAN_HOME) {
    at.col = 1;
  } else if (scan == SCAN_END) {
    at.col = LAST_COLUMN;
  } else if (scan == SCAN_UP && at.row > 1) {
    --at.row;
  } else if (scan == SCAN_DOWN && at.row < maxRow) {
    ++at.row;
  } else if (scan == SCAN_LEFT && at.col > 1) {
    --at.col;
  } else if (scan == SCAN_RIGHT && at.col < LAST_COLUMN) {
    ++at.col;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void editCardScreen(Console& con, int maxRow) {
  // ESC ends the page: it acts at once, and a digit typed after it is not taken for F1-F6.
  EscapeIsAKey escapeEndsThePage(con);
  Position at{con.row(), con.col()};
  for (;;) {
    uint8_t remembered = con.screen().cell(at.row, at.col).ch;
    Key key = waitFlashing(con, at);
    if (at.col == LAST_COLUMN && writesCharacter(key)) {
      // Column 80 is never typed into: the character goes to the start of the next line (on
      // the last row, to the start of that row itself).
      putCell(con, at, remembered);
      at = Position{at.row < maxRow ? at.row + 1 : maxRow, 1};
      remembered = con.screen().cell(at.row, at.col).ch;
    }
    putCell(con, at, remembered);
    if (key.isExtended()) {
      // Only the scan code counts: Alt-F1 (scan code 104, "h") is not taken for Up (72, "H").
      if (!moveByScanCode(at, key.scan, maxRow)) con.beep();
    } else if (key.code == KEY_ESC) {
      return;
    } else if (key.code == KEY_ENTER) {
      if (at.row < maxRow) {
        at = Position{at.row + 1, 1};
      } else {
        con.beep();
      }
    } else if (key.code == KEY_BACKSPACE) {
      if (at.col > 1) {
        --at.col;
      } else {
        con.beep();
      }
    } else {
      uint8_t ch = key.code >= 'a' && key.code <= 'z' ? static_cast<uint8_t>(key.code - 32) : key.code;
      putCell(con, at, ch);
      ++at.col;
    }
    con.locate(at.row, at.col);
  }
}

std::string collectScreenText(Console& con) {
  std::string text;
  text.reserve(CARD_EDIT_ROWS * LAST_COLUMN);
  for (int row = 1; row <= CARD_EDIT_ROWS; ++row) text += con.screen().rowBytes(row);
  return text;
}
