#include "filecab/report_listing.h"

#include <functional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "console/screen_routines.h"
#include "filecab/layout_listing.h"
#include "filecab/report_file.h"
#include "filecab/report_output.h"

namespace {

constexpr int FIELD_NUMBER_COLUMN = 15;
constexpr int TAB_COLUMN = 25;
constexpr int LINE_FEED_COLUMN = 30;
constexpr int DETAIL_COLUMN = 40;
constexpr int DETAIL_TEXT_LENGTH = 30;
constexpr int RULE_WIDTH = 79;

constexpr int SCREEN_LINES_BEFORE_LINES = 4;
constexpr int SCREEN_LINES_PER_PAGE = 20;
constexpr int PRINTER_LINES_BEFORE_LINES = 5;
constexpr int PRINTER_LINES_PER_PAGE = 60;

// The types whose listing line is ended; an empty line (and L) runs on into the next one.
constexpr std::string_view ENDED_TYPES = "CMTHFDEP";

// How one listing puts its lines on its pages.
struct ListingPages {
  int linesBeforeLines;  // the line counter when the first report line is due
  int linesPerPage;      // a line that brings the counter above this ends the page
  std::function<void()> breakPage;
};

void listHeading(Console& con, const FileCabState& state, ReportOutput& out, int emptyLines) {
  out.print(listingHeadingLine(con, state.currentDatabase));
  out.endLine();
  for (int i = 0; i < emptyLines; ++i) out.endLine();
  out.print("LINE/TYPE");
  out.moveToColumn(FIELD_NUMBER_COLUMN);
  out.print("FIELD #");
  out.moveToColumn(TAB_COLUMN);
  out.print("TAB #");
  out.moveToColumn(LINE_FEED_COLUMN);
  out.print("LF");
  out.moveToColumn(DETAIL_COLUMN);
  out.print("DETAIL");
  out.endLine();
  out.print(std::string(RULE_WIDTH, '='));
  out.endLine();
}

// Line i: its number and type, the field number, the tab and the line feed as stored, and
// what the line holds: the start of its text, the heading of its field or the date stamp.
void listLine(ReportOutput& out, int i, const ReportLine& line,
              const std::vector<std::string>& headings) {
  out.print(formatPicture(i, "##### ") + line.lineType);
  out.moveToColumn(FIELD_NUMBER_COLUMN);
  out.print(line.fieldNo);
  out.moveToColumn(TAB_COLUMN);
  out.print(line.tabColumn);
  out.moveToColumn(LINE_FEED_COLUMN);
  out.print(line.lineFeed);
  char type = line.type();
  if (type == 'C' || type == 'M' || type == 'T' || type == 'H') {
    out.moveToColumn(DETAIL_COLUMN);
    out.print(line.lineText.substr(0, DETAIL_TEXT_LENGTH));
  } else if (type == 'F') {
    out.moveToColumn(DETAIL_COLUMN);
    out.print(headingOf(headings, line.fieldNumber()));
  } else if (type == 'D') {
    out.moveToColumn(DETAIL_COLUMN);
    out.print("[DATE/TIME STAMP]");
  }
  if (type != '\0' && ENDED_TYPES.find(type) != std::string_view::npos) out.endLine();
}

void listLines(Console& con, FileCabState& state, ReportOutput& out, const ListingPages& pages) {
  std::vector<std::string> headings = layoutHeadings(state);
  int lineCounter = pages.linesBeforeLines;
  for (int i = 1; i <= state.lineCount; ++i) {
    bool lastLine = stopRequested(con);
    listLine(out, i, readReportLine(state, i), headings);
    if (++lineCounter > pages.linesPerPage) {
      pages.breakPage();
      lineCounter = 0;
    }
    if (lastLine) break;
  }
}

}  // namespace

void showReportListing(Console& con, FileCabState& state) {
  con.screenColors();
  con.cls();
  ScreenOutput out(con);
  listHeading(con, state, out, 1);
  ListingPages pages{SCREEN_LINES_BEFORE_LINES, SCREEN_LINES_PER_PAGE, [&con] {
                       waitForEnter(con);
                       con.cls();
                     }};
  listLines(con, state, out, pages);
  waitForEnter(con);
}

void printReportListing(Console& con, FileCabState& state) {
  Printer& printer = con.printer();
  PrinterOutput out(printer);
  listHeading(con, state, out, 2);
  ListingPages pages{PRINTER_LINES_BEFORE_LINES, PRINTER_LINES_PER_PAGE,
                     [&printer] { printer.formFeed(); }};
  listLines(con, state, out, pages);
  printer.formFeed();
  printer.endJob();
}
