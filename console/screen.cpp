#include "console/screen.h"

#include <algorithm>

#include "base/cp437.h"

Screen::Screen() { clear(); }

void Screen::clear() {
  for (auto& line : cells_) line.fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  cursorRow_ = 1;
  cursorCol_ = 1;
  ++version_;
}

void Screen::locate(int row, int col) {
  cursorRow_ = std::clamp(row, 1, ROWS);
  cursorCol_ = std::clamp(col, 1, COLS);
}

void Screen::setColor(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 7;
}

void Screen::print(std::string_view bytes) {
  for (char c : bytes) putChar(static_cast<uint8_t>(c));
}

void Screen::putChar(uint8_t ch) {
  if (cursorCol_ > COLS) {
    advanceRow();
    cursorCol_ = 1;
  }
  cells_[cursorRow_ - 1][cursorCol_ - 1] =
      Cell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  ++version_;
  ++cursorCol_;
  // The cursor rests past column 80 until the next character forces the wrap, so that text
  // which exactly fills a row does not scroll the screen.
}

void Screen::newLine() {
  advanceRow();
  cursorCol_ = 1;
}

void Screen::advanceRow() {
  if (cursorRow_ < ROWS - 1) {
    ++cursorRow_;
  } else if (cursorRow_ == ROWS - 1) {
    scrollUp();
  } else {
    // Row 25 never scrolls: text that runs past it stays on row 25.
    cursorCol_ = 1;
  }
}

void Screen::scrollUp() {
  for (int r = 0; r < ROWS - 2; ++r) cells_[r] = cells_[r + 1];
  cells_[ROWS - 2].fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  ++version_;
}

std::string Screen::rowBytes(int row) const {
  std::string bytes;
  for (const Cell& c : cells_[std::clamp(row, 1, ROWS) - 1]) bytes += static_cast<char>(c.ch);
  return bytes;
}

std::string Screen::rowText(int row) const {
  std::string bytes = rowBytes(row);
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == 0)) bytes.pop_back();
  return cp437ToUtf8(bytes);
}

std::string Screen::toString() const {
  std::string out;
  for (int r = 1; r <= ROWS; ++r) {
    out += rowText(r);
    out += '\n';
  }
  return out;
}

std::string Screen::usedRowsText() const {
  int lastUsed = ROWS;
  while (lastUsed > 0 && rowText(lastUsed).empty()) --lastUsed;
  std::string out;
  for (int r = 1; r <= lastUsed; ++r) {
    out += rowText(r);
    out += '\n';
  }
  return out;
}
