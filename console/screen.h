// The 25 x 80 text screen as plain data: code page 437 cells with colours, a cursor and the
// selected colour pair. Everything the programs show is written here first; a Terminal then
// presents it to a person (or a test reads it back).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // 0-15, plus 16 for blinking
  uint8_t bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLS = 80;

  Screen();

  // Fills every cell with a blank in the selected colours and homes the cursor.
  void clear();
  void locate(int row, int col);
  int row() const { return cursorRow_; }
  int col() const { return cursorCol_; }
  void setColor(int fg, int bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }

  // Writes bytes at the cursor in the selected colours. The cursor advances; after column 80
  // it wraps to the next row, and a wrap or newline below row 24 scrolls rows 1-24 up,
  // because row 25 is reached only by explicit positioning.
  void print(std::string_view bytes);
  void putChar(uint8_t ch);
  // Moves the cursor to column 1 of the next row (scrolling as above).
  void newLine();

  // Inline: a terminal looks at every cell on every present.
  const Cell& cell(int row, int col) const {
    return cells_[std::clamp(row, 1, ROWS) - 1][std::clamp(col, 1, COLS) - 1];
  }
  // The characters of one row as code page 437 bytes (80 of them).
  std::string rowBytes(int row) const;
  // The characters of one row as UTF-8 text, trailing blanks removed.
  std::string rowText(int row) const;
  // All 25 rows as UTF-8 text, one line each, for test failure messages.
  std::string toString() const;
  // The rows down to the last one that is not blank, as UTF-8 text, one line each; empty for a
  // blank screen.
  std::string usedRowsText() const;

  // A counter that changes whenever any cell changes; lets a terminal skip idle presents.
  uint64_t version() const { return version_; }

  int border() const { return border_; }
  void setBorder(int colour) { border_ = colour; }

 private:
  void advanceRow();
  void scrollUp();

  std::array<std::array<Cell, COLS>, ROWS> cells_;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  uint64_t version_ = 0;
};
