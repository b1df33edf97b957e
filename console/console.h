// The console that every screen of the three programs works through: the screen model, the
// terminal, the printer, the clock and the child-process runner, plus the colour variables and
// the per-program differences of the shared routines. Program logic never reaches the real
// terminal, printer device, clock or process table except through this object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/process.h"
#include "base/run_report.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "printing/printer.h"

enum class ProgramId { FileCabinet, Addresser, Cards };

// What differs between the programs in the shared routines.
struct ProgramStyle {
  ProgramId id = ProgramId::FileCabinet;
  std::string name;            // "TOLVFILE"
  int printerWidth = 132;      // the automatic line width of the printer
  std::string keyBar;          // the function-key bar of the field editor, row 25
  int keyBarColumn = 1;
  uint8_t highestFieldChar = 90;  // the last code an "X" position takes ("Z", or "_")
  bool blinkingMark = false;      // the editor marks its position with a blinking block
  bool redrawInitialOnAnyExit = false;  // the editor shows the initial value again on F1-F6
  bool setsBorder = true;         // screen colours also set the border colour
};

ProgramStyle fileCabinetStyle();
ProgramStyle addresserStyle();
ProgramStyle cardsStyle();

// The four colour variables of the chosen scheme.
struct ColorScheme {
  int screenFg = 7;
  int screenBg = 0;
  int fieldFg = 0;
  int fieldBg = 7;
  bool colorMonitor = false;  // the colour scheme was chosen (the card manager uses it)
};

class Console {
 public:
  // The run report is the program's (written to standard error when it ends); without one the
  // console keeps its own.
  Console(Terminal& terminal, PrinterSink& printerSink, Clock& clock, ProcessRunner& processes,
          ProgramStyle style, RunReport* report = nullptr);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }
  Printer& printer() { return printer_; }
  // The causes of the errors the screens reported and the files the printer wrote.
  RunReport& report() { return *report_; }
  Clock& clock() { return clock_; }
  ProcessRunner& processes() { return processes_; }
  const ProgramStyle& style() const { return style_; }

  ColorScheme colors;

  // Screen operations at the cursor, in the selected colours.
  void cls() { screen_.clear(); }
  void locate(int row, int col) { screen_.locate(row, col); }
  int row() const { return screen_.row(); }
  int col() const { return screen_.col(); }
  void color(int fg, int bg) { screen_.setColor(fg, bg); }
  void print(std::string_view text) { screen_.print(text); }
  void printAt(int row, int col, std::string_view text);
  void printLine(std::string_view text = "");
  void putChar(uint8_t ch) { screen_.putChar(ch); }
  void screenColors() { color(colors.screenFg, colors.screenBg); }
  // Selects the screen colours and, where the program does that, sets the border colour to the
  // screen background.
  void screenColorsAndBorder();
  void fieldColors() { color(colors.fieldFg, colors.fieldBg); }
  void setBorder(int colour) { screen_.setBorder(colour); }

  void beep() { terminal_.beep(); }
  // See Terminal::setEscapeIsAKey; EscapeIsAKey sets it for as long as a screen runs.
  void setEscapeIsAKey(bool isAKey) { terminal_.setEscapeIsAKey(isAKey); }
  // Shows the screen, then checks the keyboard once, waiting briefly for a key.
  std::optional<Key> inkey();
  // Shows the screen as a long pass does (see Terminal::presentProgress), then checks the
  // keyboard without waiting.
  std::optional<Key> checkKey();
  // Shows the screen, then waits for a key (on the real terminal without waking until it
  // comes: nothing on the screen changes meanwhile).
  Key waitKey();
  // Shows the screen without looking at the keyboard, as a long pass does between two inputs:
  // the terminal is brought up to date at most about 30 times a second.
  void show() { terminal_.presentProgress(screen_); }
  // Brings the terminal up to date at once: before the program waits for something other than
  // a key (a child process).
  void showNow() { terminal_.present(screen_); }

 private:
  Terminal& terminal_;
  Printer printer_;
  Clock& clock_;
  ProcessRunner& processes_;
  ProgramStyle style_;
  Screen screen_;
  RunReport ownReport_;
  RunReport* report_;
};

// While it lives, ESC is a key of the screen that made it (see Terminal::setEscapeIsAKey).
class EscapeIsAKey {
 public:
  explicit EscapeIsAKey(Console& con) : con_(con) { con_.setEscapeIsAKey(true); }
  ~EscapeIsAKey() { con_.setEscapeIsAKey(false); }
  EscapeIsAKey(const EscapeIsAKey&) = delete;
  EscapeIsAKey& operator=(const EscapeIsAKey&) = delete;

 private:
  Console& con_;
};
