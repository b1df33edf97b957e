#include "console/screen_routines.h"

#include "base/numbers.h"

std::string repeatChar(uint8_t ch, int count) {
  return std::string(static_cast<size_t>(count > 0 ? count : 0), static_cast<char>(ch));
}

namespace {

struct FrameChars {
  uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

FrameChars frameChars(int style) {
  switch (style) {
    case FRAME_DOUBLE: return {201, 205, 187, 186, 200, 188};
    case FRAME_SINGLE: return {218, 196, 191, 179, 192, 217};
    case FRAME_SHADE: return {177, 177, 177, 177, 177, 177};
    default: return {219, 219, 219, 219, 219, 219};
  }
}

}  // namespace

void drawFrame(Console& con, int top, int left, int bottom, int right, int style) {
  FrameChars f = frameChars(style);
  int inner = right - left - 1;
  con.locate(top, left);
  con.putChar(f.topLeft);
  con.print(repeatChar(f.horizontal, inner));
  con.putChar(f.topRight);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    con.locate(r, left);
    con.putChar(f.vertical);
    con.locate(r, right);
    con.putChar(f.vertical);
  }
  con.locate(bottom, left);
  con.putChar(f.bottomLeft);
  con.print(repeatChar(f.horizontal, inner));
  con.putChar(f.bottomRight);
}

// A text of length n starts in column 40 - n/2 (integer division): an even-length text ends in
// column 39 + n/2, an odd-length one is centred exactly on column 40.
int centerColumn(int length) { return 40 - length / 2; }

void centerText(Console& con, int row, std::string_view text) {
  con.locate(row, centerColumn(static_cast<int>(text.size())));
  con.print(text);
}

void labelAt(Console& con, int row, std::string_view text) {
  con.locate(row, 40 - static_cast<int>(text.size()));
  con.print(text);
}

void drawScreenHead(Console& con, std::string_view title) {
  con.screenColors();
  con.cls();
  drawFrame(con, 1, 1, 3, 80, FRAME_DOUBLE);
  centerText(con, 2, title);
}

void centerBlanks(Console& con, int row, int n) { centerText(con, row, std::string(n, ' ')); }

std::string getCommandKey(Console& con) {
  for (;;) {
    Key key = con.waitKey();
    if (key.isExtended() || key.code < 32 || key.code > 122) {
      con.beep();
      continue;
    }
    uint8_t c = key.code;
    if (c >= 97) c -= 32;
    return std::string(1, static_cast<char>(c));
  }
}

void waitForEnter(Console& con) {
  con.locate(24, 1);
  con.print(std::string(79, ' '));
  con.fieldColors();
  con.printAt(24, 29, "Press ENTER to continue.");
  for (;;) {
    Key key = con.waitKey();
    if (key.isChar(KEY_ENTER)) break;
    con.beep();
  }
  con.screenColors();
  con.locate(24, 1);
  con.print(std::string(79, ' '));
}

void printNumber(Console& con, double value) { con.print(numberText(value) + " "); }
