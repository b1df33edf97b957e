#include "filecab/report_run.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/database_files.h"
#include "filecab/report_calculation.h"
#include "filecab/report_file.h"
#include "filecab/report_output.h"

namespace {

constexpr int PRINTER_LINES_PER_PAGE = 60;
constexpr int SCREEN_MESSAGE_ROW = 25;
constexpr int SCREEN_NO_MATCH_ROW = 12;
constexpr int PRINTER_NO_MATCH_ROW = 22;
constexpr const char* NO_MATCHES = "No matches found.";
constexpr const char* DIVISION_BY_ZERO = "/0 ERROR";
constexpr int PAGE_RULE_WIDTH = 79;

bool isStopKey(const std::optional<Key>& key) {
  return key && (key->isChar('S') || key->isChar('s'));
}

// A report line as the run uses it, read once.
struct RunLine {
  char type = ' ';
  int field = 0;
  int tab = 0;
  bool feedsLine = false;
  std::string text;     // the stored text, 70 characters
  std::string trimmed;  // the text cut after its last non-blank character
};

RunLine runLineOf(const ReportLine& line) {
  RunLine run;
  run.type = line.type();
  run.field = line.fieldNumber();
  run.tab = line.tab();
  run.feedsLine = line.feedsLine();
  run.text = line.lineText;
  run.trimmed = line.lineText.substr(0, static_cast<size_t>(lastNonBlank(line.lineText)));
  return run;
}

class ReportRun {
 public:
  ReportRun(Console& con, FileCabState& state, ReportTables& tables,
            const ReportRunOptions& options)
      : con_(con), state_(state), tables_(tables), options_(options) {
    if (options.toPrinter) {
      out_ = std::make_unique<PrinterOutput>(con.printer());
    } else {
      out_ = std::make_unique<ScreenOutput>(con);
    }
  }

  // The report and the end lines, without the closing pause; returns how many records it
  // reported. The printer's job is ended.
  long runJob() {
    openFiles();
    if (!options_.toPrinter) {
      con_.screenColors();
      con_.cls();
      centerText(con_, SCREEN_MESSAGE_ROW, "Press any key to pause/resume, S to stop");
      con_.locate(1, 1);
    }
    runRecords();
    headingsDone_ = false;
    headingPrinted_ = false;
    if (matched_) printEndLines();
    if (options_.toPrinter) {
      if (matched_) con_.printer().formFeed();
      con_.printer().endJob();
    }
    return reported_;
  }

  void run() {
    runJob();
    if (!matched_) {
      centerText(con_, options_.toPrinter ? PRINTER_NO_MATCH_ROW : SCREEN_NO_MATCH_ROW, NO_MATCHES);
    }
    waitForEnter(con_);
  }

 private:
  void openFiles() {
    openLayout(state_);
    openData(state_);
    openReport(state_);
    lines_.clear();
    for (const ReportLine& line : readReportLines(state_)) lines_.push_back(runLineOf(line));
  }

  // The record loop. The printer's run looks for "S" between records; the screen's run looks
  // for a key before every line, and in pause mode waits after every record reported.
  void runRecords() {
    for (long r = 1; r <= state_.recordCount; ++r) {
      if (options_.toPrinter && (r - 1) % RECORDS_BETWEEN_KEY_CHECKS == 0 &&
          isStopKey(con_.checkKey())) {
        return;
      }
      readRecord(state_, r);
      bool endAfterThis = false;
      if (firstOfField1() != 'z' && inRange()) {
        matched_ = true;
        ++reported_;
        if (!printRecordLines(r)) return;
        endAfterThis = pauseAfterRecord();
      }
      if (headingPrinted_) headingsDone_ = true;
      if (endAfterThis) return;
    }
  }

  // Prints every line for record r; false when "S" stopped the report on the screen.
  bool printRecordLines(long r) {
    for (const RunLine& line : lines_) {
      if (!options_.toPrinter) {
        std::optional<Key> key = con_.checkKey();
        if (isStopKey(key)) {
          if (headingPrinted_) headingsDone_ = true;
          return false;
        }
        if (key) con_.waitKey();  // paused until one more key
      }
      printLine(line, r);
    }
    return true;
  }

  // In pause mode, waits for a key after a reported record whose first field holds something;
  // true when that key was "S".
  bool pauseAfterRecord() {
    if (options_.toPrinter || !options_.pauseAfterEachRecord) return false;
    char first = firstOfField1();
    if (first == '\0' || first == ' ' || first == 'z') return false;
    Key key = con_.waitKey();
    return key.isChar('S') || key.isChar('s');
  }

  // The first byte of field 1 of the current record; 0 when field 1 has no bytes.
  char firstOfField1() const {
    if (state_.recordFields.empty() || state_.recordFields[0].length == 0) return '\0';
    return state_.recordBuffer[static_cast<size_t>(state_.recordFields[0].offset)];
  }

  bool isLayoutField(int k) const { return k >= 1 && k <= state_.fieldCount; }

  std::string_view fieldView(int k) const {
    const FieldView& view = state_.recordFields[static_cast<size_t>(k - 1)];
    return std::string_view(state_.recordBuffer)
        .substr(static_cast<size_t>(view.offset), static_cast<size_t>(view.length));
  }

  char typeOf(int k) const {
    const std::string& type = state_.fields[static_cast<size_t>(k - 1)].type;
    return type.empty() ? ' ' : type[0];
  }

  // The first field whose range the record misses makes it out of range.
  bool inRange() {
    int last = std::min(state_.fieldCount, MAX_FIELDS);
    for (int f = 1; f <= last; ++f) {
      if (!tables_.hasRange(f)) continue;
      if (!fieldInRange(f)) return false;
    }
    return true;
  }

  bool fieldInRange(int f) {
    std::string_view text = fieldView(f);
    const std::string& minimum = tables_.minimum[f];
    const std::string& maximum = tables_.maximum[f];
    switch (typeOf(f)) {
      case 'N': {
        double value = numberValue(text);
        return !(value < numberValue(minimum) || value > numberValue(maximum));
      }
      case 'C':
        return !(text < std::string_view(minimum) || text > std::string_view(maximum));
      case 'D': {
        std::string date = sortableDate(text);
        if (!minimum.empty() && date < sortableDate(minimum)) return false;
        if (!maximum.empty() && date > sortableDate(maximum)) return false;
        return true;
      }
      default:
        // Ranges are taken only on character, numeric and date fields, but they stay when the
        // user goes back and chooses another database, whose field of that number may be none.
        showWrongFieldType(f);
        return true;
    }
  }

  // The warning for a range on a field that has no type a range can test; the range does not
  // leave the record out.
  void showWrongFieldType(int f) {
    con_.beep();
    con_.cls();
    con_.print("WRONG FIELD TYPE IN FIELD");
    printNumber(con_, f);
    con_.print("!");
    con_.waitKey();
  }

  void lineEnd(const RunLine& line) {
    if (line.feedsLine) {
      out_->endLine();
      if (options_.toPrinter) ++lineCounter_;
    }
    breakPageWhenFull();
  }

  void breakPageWhenFull() {
    if (options_.toPrinter && lineCounter_ > PRINTER_LINES_PER_PAGE) {
      con_.printer().formFeed();
      lineCounter_ = 0;
    }
  }

  void addToTotal(int k, double value) {
    if (k >= 1 && k <= MAX_FIELDS) tables_.total[k] += value;
  }

  // A text line on the screen is followed by a blank, on the printer not.
  std::string textOf(const RunLine& line) const {
    return options_.toPrinter ? line.trimmed : line.trimmed + " ";
  }

  void printLine(const RunLine& line, long r) {
    switch (line.type) {
      case 'F':
        out_->moveToColumn(line.tab);
        printField(line.field);
        lineEnd(line);
        break;
      case 'H':
        if (headingsDone_) break;
        out_->moveToColumn(line.tab);
        out_->print(textOf(line));
        headingPrinted_ = true;
        lineEnd(line);
        break;
      case 'T':
        out_->moveToColumn(line.tab);
        out_->print(textOf(line));
        lineEnd(line);
        break;
      case 'C':
        printCalculation(line);
        lineEnd(line);
        break;
      case 'P':
        printPageFeed();
        lineEnd(line);
        break;
      case 'D':
        if (r != 1) break;
        out_->moveToColumn(line.tab);
        printDateAndTime();
        lineEnd(line);
        break;
      default:
        // M works out nothing that shows before the end; E prints at the end; L and empty
        // lines print nothing.
        break;
    }
  }

  // A field of the layout: a text or date as it stands with one blank, a number with the
  // field's picture (and added to its total). A number outside the layout prints nothing.
  void printField(int k) {
    if (!isLayoutField(k)) return;
    std::string_view text = fieldView(k);
    switch (typeOf(k)) {
      case 'C':
      case 'D':
        out_->print(std::string(text.substr(0, static_cast<size_t>(lastNonBlank(text)))) + " ");
        break;
      case 'N': {
        double value = numberValue(text);
        out_->print(
            pictureText(value, fieldPicture(state_.fields[static_cast<size_t>(k - 1)].format)));
        addToTotal(k, value);
        break;
      }
      default:
        break;
    }
  }

  void printCalculation(const RunLine& line) {
    Calculation result = calculate(line.text, [this](int k) {
      return isLayoutField(k) ? std::string(fieldView(k)) : std::string();
    });
    out_->moveToColumn(line.tab);
    if (result.divisionByZero) {
      out_->print(DIVISION_BY_ZERO);
      return;
    }
    out_->print(pictureText(result.value, result.picture));
    addToTotal(line.field, result.value);
  }

  void printPageFeed() {
    if (options_.toPrinter) {
      con_.printer().formFeed();
      out_->endLine();
      lineCounter_ = 0;
    } else {
      out_->print(repeatChar(CH_BLOCK, PAGE_RULE_WIDTH));
      out_->endLine();
    }
  }

  void printDateAndTime() {
    DateTime now = con_.clock().now();
    out_->print(dateText(now) + " " + timeText(now));
  }

  // Once after the records: the math totals with their pictures and the end texts.
  void printEndLines() {
    for (const RunLine& line : lines_) {
      if (line.type == 'M') {
        double total = line.field >= 1 && line.field <= MAX_FIELDS ? tables_.total[line.field] : 0;
        out_->moveToColumn(line.tab);
        out_->print(pictureText(total, leadingPicture(line.text)));
        lineEnd(line);
      } else if (line.type == 'E') {
        out_->moveToColumn(line.tab);
        out_->print(line.trimmed);
        lineEnd(line);
      } else {
        breakPageWhenFull();
      }
    }
  }

  Console& con_;
  FileCabState& state_;
  ReportTables& tables_;
  ReportRunOptions options_;
  std::unique_ptr<ReportOutput> out_;
  std::vector<RunLine> lines_;
  bool matched_ = false;
  long reported_ = 0;
  bool headingsDone_ = false;
  bool headingPrinted_ = false;
  int lineCounter_ = 0;
};

}  // namespace

void printReport(Console& con, FileCabState& state, ReportTables& tables,
                 const ReportRunOptions& options) {
  ReportRun(con, state, tables, options).run();
}

long printReportJob(Console& con, FileCabState& state, ReportTables& tables) {
  ReportRunOptions options;
  options.toPrinter = true;
  return ReportRun(con, state, tables, options).runJob();
}
