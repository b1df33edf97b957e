// Where a report or a report listing goes: the screen, from its top, or the printer. Both take
// text at the print position, the move to a column and line ends alike, so that one routine
// lays out a line for either.
#pragma once

#include <string_view>

#include "console/console.h"

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  virtual void print(std::string_view text) = 0;
  // Blanks up to the column (from 1); a line already past it is ended first and the blanks go
  // on the next line. A column of 0 or below moves nothing.
  virtual void moveToColumn(int column) = 0;
  virtual void endLine() = 0;
  virtual bool isPrinter() const = 0;
};

// The screen at the cursor; a line longer than the row wraps, and rows below 24 scroll up.
class ScreenOutput : public ReportOutput {
 public:
  explicit ScreenOutput(Console& con) : con_(con) {}
  void print(std::string_view text) override { con_.print(text); }
  void moveToColumn(int column) override;
  void endLine() override { con_.screen().newLine(); }
  bool isPrinter() const override { return false; }

 private:
  Console& con_;
};

class PrinterOutput : public ReportOutput {
 public:
  explicit PrinterOutput(Printer& printer) : printer_(printer) {}
  void print(std::string_view text) override { printer_.print(text); }
  void moveToColumn(int column) override { printer_.moveToColumn(column); }
  void endLine() override { printer_.printLine(); }
  bool isPrinter() const override { return true; }

 private:
  Printer& printer_;
};
