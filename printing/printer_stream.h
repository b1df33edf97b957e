// How a dot-matrix printer lays the printer byte stream out on paper: which characters land on
// which line of which page, how far from the left edge, in normal or condensed print. The PDF
// renderer draws what this reader reports; nothing here knows about PDF.
//
// The printer prints 10 characters per inch, 17.1 in condensed print (from ESC SI or SI to DC2),
// 6 lines per inch. CR returns the carriage; LF starts the next line (and returns the carriage,
// as the text files given to PRN2PDF expect); a form feed ejects the page; HT moves to the next
// tab stop (every 8 characters), BS back one character. Other control codes and ESC with the byte
// after it print nothing. A line folds onto the next when it runs past 80 characters of normal
// print or 240 of condensed print (VONDRIK's card page is one line of 1,600 characters that the
// printer folds into lines of 80); blanks past the end of a line fold only when they fill whole
// lines. A page that runs past its last line goes on on the next page.
#pragma once

#include <string_view>

// Horizontal positions are counted in dots of 1/1710 inch, so both pitches are whole numbers.
constexpr int PRINTER_DOTS_PER_INCH = 1710;
constexpr int NORMAL_CHARACTER_DOTS = 171;     // 10 characters per inch
constexpr int CONDENSED_CHARACTER_DOTS = 100;  // 17.1 characters per inch
constexpr int NORMAL_LINE_CHARACTERS = 80;
constexpr int CONDENSED_LINE_CHARACTERS = 240;
constexpr int PRINTER_LINES_PER_INCH = 6;

// Characters printed side by side in one pitch: no blanks, no control codes.
struct PrintedRun {
  int line = 0;  // from 0 at the top line of the page
  int x = 0;     // dots from the left end of the line to the first character
  bool condensed = false;
  std::string_view text;  // code page 437 bytes, each one character cell wide
};

class PrintedPageVisitor {
 public:
  virtual ~PrintedPageVisitor() = default;
  virtual void run(const PrintedRun& run) = 0;
  // The page is complete; runs that follow belong to the next page.
  virtual void pageEnd() = 0;
};

// Reads a whole print job and reports its runs and pages; returns the number of pages. A form
// feed always ejects the current page, even a blank one; what follows the last form feed is a
// page only if something is printed there. A job that prints nothing is one blank page.
int readPrinterStream(std::string_view bytes, int linesPerPage, PrintedPageVisitor& visitor);

// The width of a run in dots.
int runDots(const PrintedRun& run);
