// The shared screen routines: frames, centred and right-aligned text, command keys and the
// "Press ENTER to continue." pause.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

constexpr int FRAME_DOUBLE = 1;
constexpr int FRAME_SINGLE = 2;
constexpr int FRAME_SHADE = 3;
constexpr int FRAME_BLOCK = 4;

constexpr uint8_t CH_SHADE_LIGHT = 176;
constexpr uint8_t CH_SHADE_MEDIUM = 177;
constexpr uint8_t CH_BLOCK = 219;

// Draws the outline of the rectangle with corners (top, left) and (bottom, right) in the
// selected colours; the interior is not touched. Style 1 double line, 2 single line, 3 shade,
// any other value solid blocks.
void drawFrame(Console& con, int top, int left, int bottom, int right, int style);

// The column at which centerText starts a text of this length.
int centerColumn(int length);
// Prints text on the row so that it is centred on column 40; the cursor stays after it.
void centerText(Console& con, int row, std::string_view text);
// Prints text on the row so that it ends in column 39; the cursor is left in column 40.
void labelAt(Console& con, int row, std::string_view text);
// The head of most sub-screens: the screen cleared in the screen colours, the double frame of
// rows 1-3 and the title centred on row 2.
void drawScreenHead(Console& con, std::string_view title);
// Prints a blank row segment of n spaces centred on the row.
void centerBlanks(Console& con, int row, int n);

// Waits for one key and returns it as one upper-case character; extended keys, control codes
// and codes above "z" beep and are waited past.
std::string getCommandKey(Console& con);
// Shows "Press ENTER to continue." on row 24 and waits for ENTER; other keys beep.
void waitForEnter(Console& con);

// Prints the standard text of a number followed by one blank.
void printNumber(Console& con, double value);

// Shorthands for one-line texts of code page 437 bytes.
std::string repeatChar(uint8_t ch, int count);
