#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "addresser/address_file.h"
#include "addresser/address_record.h"
#include "addresser/address_screen.h"
#include "addresser/label_printing.h"
#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr int PROGRESS_ROW = 18;
constexpr int PROGRESS_COLUMN = 37;
constexpr int INSERT_ROW = 23;
constexpr int RETURN_ADDRESS_GAP = 4;
// How many records go by between two showings of the progress number: often enough to be seen
// counting, seldom enough to cost nothing against the printing.
constexpr long RECORDS_BETWEEN_SHOWS = 256;

// Starts text at a printer column: blanks up to it, or a new line first when the line is
// already past it. A column of 1 or less is the start of the line.
void printAt(Printer& printer, int column, std::string_view text) {
  printer.moveToColumn(std::max(column, 1));
  printer.print(text);
}

void printLineAt(Printer& printer, int column, std::string_view text) {
  printAt(printer, column, text);
  printer.printLine();
}

void printEmptyLines(Printer& printer, int count) {
  for (int i = 0; i < count; ++i) printer.printLine();
}

void showProgress(Console& con, long n) {
  con.printAt(PROGRESS_ROW, PROGRESS_COLUMN, formatPicture(static_cast<double>(n), "#####"));
  if ((n - 1) % RECORDS_BETWEEN_SHOWS == 0) con.show();
}

bool isAboveBlank(std::string_view text) {
  return !text.empty() && static_cast<unsigned char>(text[0]) > ' ';
}

// Labels and envelopes pass over a record whose name and company both begin with a blank
// (a blank or deleted record).
bool hasNoAddressee(std::string_view record) {
  return addressField(record, NAME)[0] == ' ' && addressField(record, COMPANY)[0] == ' ';
}

// The last line of a label or an envelope: the city cut after its last character, one blank
// and the ZIP code.
std::string cityLine(std::string_view record) {
  return cutCity(addressField(record, CITY)) + " " + zipPart(addressField(record, ZIP));
}

// Name, company, address, the second address line when it holds something, and the city line,
// each at the column. Returns whether the second address line was printed.
bool printAddress(Printer& printer, int column, std::string_view record) {
  printLineAt(printer, column, addressField(record, NAME));
  printLineAt(printer, column, addressField(record, COMPANY));
  printLineAt(printer, column, addressField(record, ADDRESS));
  bool secondLine = isAboveBlank(addressField(record, ADDRESS2));
  if (secondLine) printLineAt(printer, column, addressField(record, ADDRESS2));
  printLineAt(printer, column, cityLine(record));
  return secondLine;
}

// The return address at the left edge, as the settings hold it, and four empty lines.
void printReturnAddress(Printer& printer, const Settings& settings) {
  const auto& lines = settings.returnAddress;
  printer.printLine(lines[0]);
  printer.printLine(lines[1]);
  if (!lines[2].empty() && lines[2][0] != ' ') printer.printLine(lines[2]);
  printer.printLine(lines[3]);
  printEmptyLines(printer, RETURN_ADDRESS_GAP);
}

// Waits for a key at "INSERT ENVELOPE"; false when it was F1.
bool envelopeInserted(Console& con) {
  centerText(con, INSERT_ROW, "INSERT ENVELOPE");
  FieldResult answer = editField(con, "X", "");
  blankRow(con, INSERT_ROW);
  return answer.exitKey != ExitKey::Exit;
}

// One slot of a three-across row, as the five lines it prints: name, company, address, second
// address line (even when empty), and the city, two blanks and the whole ZIP field. An empty
// slot holds empty texts.
using Slot = std::array<std::string, 5>;

Slot slotOf(std::string_view record) {
  return {std::string(addressField(record, NAME)), std::string(addressField(record, COMPANY)),
          std::string(addressField(record, ADDRESS)), std::string(addressField(record, ADDRESS2)),
          cutCity(addressField(record, CITY)) + "  " + std::string(addressField(record, ZIP))};
}

const Slot EMPTY_SLOT = {"", "", "", "", "  "};

class ThreeAcrossRows {
 public:
  ThreeAcrossRows(Printer& printer, const Settings& settings)
      : printer_(printer),
        columns_{settings.whole(TAB1), settings.whole(TAB2), settings.whole(TAB3)},
        rowsPerPage_(settings.whole(ROWS_PER_PAGE)) {}

  void add(std::string_view record) {
    slots_[filled_] = slotOf(record);
    if (++filled_ == 3) printRow();
  }

  // Prints the row as it stands, filled or not: five lines of every slot at its column, so that
  // empty slots still give their margin, and an empty line. After rowsPerPage rows, a form feed.
  void printRow() {
    for (size_t line = 0; line < EMPTY_SLOT.size(); ++line) {
      for (size_t i = 0; i < slots_.size(); ++i) printAt(printer_, columns_[i], slots_[i][line]);
      printer_.printLine();
    }
    printer_.printLine();
    slots_.fill(EMPTY_SLOT);
    filled_ = 0;
    if (++rows_ == rowsPerPage_) {
      printer_.formFeed();
      printer_.printLine();
      rows_ = 0;
    }
  }

 private:
  Printer& printer_;
  std::array<int, 3> columns_;
  int rowsPerPage_;
  std::array<Slot, 3> slots_{EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
  int filled_ = 0;
  int rows_ = 0;
};

}  // namespace

bool takesRecordNumber(long n, long lowest, long count) { return n >= lowest && n <= count; }

long printOneAcross(Console& con, AddresserState& state, long first, long last) {
  Printer& printer = con.printer();
  int column = state.settings.whole(TAB1);
  long labels = 0;
  printEmptyLines(printer, state.settings.whole(TOP_LINES));
  for (long n = first; n <= last; ++n) {
    showProgress(con, n);
    std::string record = readAddress(state, n);
    if (hasNoAddressee(record)) continue;
    bool secondLine = printAddress(printer, column, record);
    // Six lines a label, with or without the second address line.
    printer.printLine();
    if (!secondLine) printer.printLine();
    ++labels;
  }
  printer.endJob();
  return labels;
}

long printEnvelopes(Console& con, AddresserState& state, long first, long last) {
  Printer& printer = con.printer();
  bool manualFeed = state.feedType == "M";
  int column = state.settings.whole(TAB1);
  long envelopes = 0;
  for (long n = first; n <= last; ++n) {
    showProgress(con, n);
    std::string record = readAddress(state, n);
    if (hasNoAddressee(record)) continue;
    if (manualFeed && !envelopeInserted(con)) break;
    if (state.returnAddressWanted == "Y") printReturnAddress(printer, state.settings);
    printAddress(printer, column, record);
    printer.formFeed();
    printer.printLine();
    ++envelopes;
    // The envelope the user has just inserted is printed before the next one is asked for.
    if (manualFeed) printer.endJob();
  }
  if (!manualFeed) printer.endJob();
  return envelopes;
}

long printThreeAcross(Console& con, AddresserState& state, long first, long last) {
  Printer& printer = con.printer();
  long labels = 0;
  printer.condensedOn();
  printEmptyLines(printer, state.settings.whole(TOP_LINES));
  ThreeAcrossRows rows(printer, state.settings);
  for (long n = first; n <= last; ++n) {
    std::string record = readAddress(state, n);
    if (addressField(record, CITY)[0] == ' ') continue;
    rows.add(record);
    ++labels;
  }
  // The last row, partly filled, or a row of empty slots when the last one was full.
  rows.printRow();
  printer.condensedOff();
  printer.formFeed();
  printer.printLine();
  printer.endJob();
  return labels;
}
