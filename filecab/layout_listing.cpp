#include "filecab/layout_listing.h"

#include <functional>
#include <string_view>

#include "base/numbers.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"

namespace {

constexpr int RULE_WIDTH = 50;

constexpr int SCREEN_LINES_BEFORE_FIELDS = 4;
constexpr int SCREEN_LINES_PER_PAGE = 20;
constexpr int SCREEN_TOTAL_ROW = 22;
constexpr int SCREEN_TOTAL_LABEL_COLUMN = 10;

constexpr int PRINTER_LINES_BEFORE_FIELDS = 5;
constexpr int PRINTER_LINES_PER_PAGE = 60;

constexpr int TOTAL_COLUMN = 43;
constexpr const char* TOTAL_PICTURE = "####";

// Puts text at a column (from 1) of a line that is being built: the line is padded with
// blanks up to the column; a line already past it simply goes on.
void placeAt(std::string& line, int column, std::string_view text) {
  if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<size_t>(column - 1), ' ');
  line += text;
}

// How one listing puts its field lines on its pages.
struct ListingPages {
  int linesBeforeFields;  // the line counter when the first field line is due
  int linesPerPage;       // a field line that brings the counter above this ends the page
  std::function<void(const std::string&)> printLine;
  std::function<void()> breakPage;
};

// Lists the field lines of the open layout and returns the sum of the lengths listed.
int listFieldLines(Console& con, FileCabState& state, const ListingPages& pages) {
  int lineCount = pages.linesBeforeFields;
  int total = 0;
  for (int k = 1; k <= state.fieldCount; ++k) {
    bool lastLine = stopRequested(con);
    FieldDef def = readFieldDef(state, k);
    pages.printLine(layoutFieldLine(k, def));
    total += def.lengthValue();
    if (++lineCount > pages.linesPerPage) {
      pages.breakPage();
      lineCount = 0;
    }
    if (lastLine) break;
  }
  return total;
}

}  // namespace

std::string listingHeadingLine(Console& con, const std::string& database) {
  DateTime now = con.clock().now();
  return "KORVATH DATABASE SYSTEM      " + database + "   " + dateText(now) + "    " +
         timeText(now);
}

bool stopRequested(Console& con) {
  std::optional<Key> key = con.checkKey();
  return key && (key->isChar('S') || key->isChar('s'));
}

std::string layoutColumnLine() {
  std::string line;
  placeAt(line, HEAD_NUMBER_COLUMN, "FIELD #");
  placeAt(line, HEAD_HEADING_COLUMN, "HEADING");
  placeAt(line, HEAD_TYPE_COLUMN, "TYPE");
  placeAt(line, HEAD_LENGTH_COLUMN, "LENGTH");
  placeAt(line, HEAD_FORMAT_COLUMN, "FORMAT");
  return line;
}

std::string layoutFieldLine(int k, const FieldDef& def) {
  std::string line;
  placeAt(line, FIELD_NUMBER_COLUMN, formatPicture(k, FIELD_NUMBER_PICTURE));
  placeAt(line, FIELD_HEADING_COLUMN, def.heading);
  placeAt(line, FIELD_TYPE_COLUMN, def.type);
  placeAt(line, FIELD_LENGTH_COLUMN, formatPicture(def.lengthValue(), FIELD_LENGTH_PICTURE));
  placeAt(line, FIELD_FORMAT_COLUMN, def.format);
  return line;
}

void showLayoutListing(Console& con, FileCabState& state) {
  con.screenColors();
  con.cls();
  con.printLine(listingHeadingLine(con, state.currentDatabase));
  con.printLine();
  con.printLine(layoutColumnLine());
  con.printLine(std::string(RULE_WIDTH, '='));
  ListingPages pages{SCREEN_LINES_BEFORE_FIELDS, SCREEN_LINES_PER_PAGE,
                     [&con](const std::string& line) { con.printLine(line); },
                     [&con] {
                       waitForEnter(con);
                       con.cls();
                     }};
  int total = listFieldLines(con, state, pages);
  con.printAt(SCREEN_TOTAL_ROW, SCREEN_TOTAL_LABEL_COLUMN, "TOTAL RECORD LENGTH: ");
  con.printAt(SCREEN_TOTAL_ROW, TOTAL_COLUMN, formatPicture(total, TOTAL_PICTURE));
  waitForEnter(con);
}

void printLayoutListing(Console& con, FileCabState& state) {
  Printer& printer = con.printer();
  printer.printLine(listingHeadingLine(con, state.currentDatabase));
  printer.printLine();
  printer.printLine();
  printer.printLine(layoutColumnLine());
  printer.printLine(std::string(RULE_WIDTH, '='));
  ListingPages pages{PRINTER_LINES_BEFORE_FIELDS, PRINTER_LINES_PER_PAGE,
                     [&printer](const std::string& line) { printer.printLine(line); },
                     [&printer] { printer.formFeed(); }};
  int total = listFieldLines(con, state, pages);
  printer.printLine();
  std::string totalLine = "TOTAL RECORD LENGTH";
  placeAt(totalLine, TOTAL_COLUMN, formatPicture(total, TOTAL_PICTURE));
  printer.printLine(totalLine);
  printer.formFeed();
  printer.endJob();
}
