// "KVX REPORT SYSTEM": chooses a database and a report, takes ranges on any fields, the output
// (screen or printer) and, on the screen, whether to pause after each record; then prints the
// report. Ranges and totals live for one visit of the screen.
#include <optional>
#include <string>

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"
#include "filecab/report_calculation.h"
#include "filecab/report_choice.h"
#include "filecab/report_file.h"
#include "filecab/report_ranges.h"
#include "filecab/report_run.h"
#include "filecab/screens.h"

namespace {

constexpr const char* TITLE = "KVX REPORT SYSTEM";

constexpr int RANGE_PROMPT_ROW = 12;
constexpr int RANGE_FIELD_ROW = 13;
constexpr int RANGE_FIELD_COLUMN = 39;
constexpr int MINIMUM_ROW = 15;
constexpr int MAXIMUM_ROW = 17;
constexpr int ACCEPTED_ROW = 18;
constexpr int OUTPUT_ROW = 19;
constexpr int PAUSE_ROW = 21;
constexpr int LABEL_END_COLUMN = 40;

// What the steps after the report name do next.
enum class Step {
  FieldNumber,  // "Enter field # for report range (ENTER when done):"
  Minimum,
  Maximum,
  Output,  // "Screen or Printer: "
  PauseMode,
  Print,
  ReportName,  // back to the report name
  Leave,       // back to the main menu
};

class RangesAndOutput {
 public:
  RangesAndOutput(Console& con, FileCabState& state, ReportTables& tables)
      : con_(con), state_(state), tables_(tables) {}

  // Runs the steps from the first range prompt on; returns Print, ReportName or Leave.
  Step run() {
    Step step = Step::FieldNumber;
    for (;;) {
      switch (step) {
        case Step::FieldNumber:
          step = askFieldNumber();
          break;
        case Step::Minimum:
          step = askMinimum();
          break;
        case Step::Maximum:
          step = askMaximum();
          break;
        case Step::Output:
          step = askOutput();
          break;
        case Step::PauseMode:
          step = askPauseMode();
          break;
        default:
          return step;
      }
    }
  }

  const ReportRunOptions& options() const { return options_; }

 private:
  void clearRow(int row) { clearScreenRow(con_, row); }

  Step refuse(Step again) {
    con_.beep();
    return again;
  }

  // A bound in the field's mask. A long one starts further left, so that it stays on its row.
  std::optional<std::string> askBound(int row, const std::string& label, ExitKey& key) {
    FieldDef def = rangeLayoutField(state_, field_);
    std::string mask = boundMask(def);
    labelAt(con_, row, label);
    int length = static_cast<int>(mask.size());
    if (length > Screen::COLS - LABEL_END_COLUMN + 1) con_.locate(row, Screen::COLS + 1 - length);
    FieldResult answer = editField(con_, mask, "");
    key = answer.exitKey;
    return acceptedBound(def, answer);
  }

  Step askFieldNumber() {
    for (int row = RANGE_PROMPT_ROW; row <= 17; ++row) clearRow(row);
    centerText(con_, RANGE_PROMPT_ROW, "Enter field # for report range (ENTER when done):");
    con_.locate(RANGE_FIELD_ROW, RANGE_FIELD_COLUMN);
    FieldResult answer = editField(con_, "999", "");
    clearRow(ACCEPTED_ROW);
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        return Step::ReportName;
      case ExitKey::Empty:
        return Step::Output;
      case ExitKey::Accept:
        break;
      default:
        return refuse(Step::FieldNumber);
    }
    int k = lenientWholeNumber(answer.text);
    if (!takesRange(state_, k)) return refuse(Step::FieldNumber);
    field_ = k;
    centerText(con_, RANGE_FIELD_ROW, rangeLayoutField(state_, k).heading);
    return Step::Minimum;
  }

  Step askMinimum() {
    ExitKey key = ExitKey::Accept;
    std::optional<std::string> bound = askBound(MINIMUM_ROW, "Enter minimum range: ", key);
    if (key == ExitKey::Exit) return Step::Leave;
    if (key == ExitKey::Back) return Step::FieldNumber;
    if (!bound) return refuse(Step::Minimum);
    minimum_ = *bound;
    return Step::Maximum;
  }

  // The bounds take effect together, when the maximum is accepted.
  Step askMaximum() {
    ExitKey key = ExitKey::Accept;
    std::optional<std::string> bound = askBound(MAXIMUM_ROW, "Enter maximum range: ", key);
    if (key == ExitKey::Exit) return Step::Leave;
    if (key == ExitKey::Back) return Step::Minimum;
    if (!bound) return refuse(Step::Maximum);
    tables_.minimum[field_] = minimum_;
    tables_.maximum[field_] = *bound;
    lastRangeField_ = field_;
    centerText(con_, ACCEPTED_ROW, "Ranges accepted.");
    return Step::FieldNumber;
  }

  Step askOutput() {
    centerText(con_, OUTPUT_ROW, "Screen or Printer: ");
    FieldResult answer = editField(con_, "X", "");
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        if (lastRangeField_ == 0) return Step::FieldNumber;
        field_ = lastRangeField_;
        minimum_ = tables_.minimum[field_];
        return Step::Maximum;
      case ExitKey::Screen:
        options_.toPrinter = false;
        return Step::PauseMode;
      case ExitKey::Print:
        options_.toPrinter = true;
        return Step::Print;
      default:
        return refuse(Step::Output);
    }
  }

  Step askPauseMode() {
    centerText(con_, PAUSE_ROW, "Pause after each record or Continual (P/C)?");
    FieldResult answer = editField(con_, "X", "");
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        return Step::Output;
      case ExitKey::Accept:
        if (answer.text != "P" && answer.text != "C") return refuse(Step::PauseMode);
        options_.pauseAfterEachRecord = answer.text == "P";
        return Step::Print;
      default:
        return refuse(Step::PauseMode);
    }
  }

  Console& con_;
  FileCabState& state_;
  ReportTables& tables_;
  ReportRunOptions options_;
  int field_ = 0;           // the field whose range is being entered
  std::string minimum_;     // its minimum, until the maximum is accepted
  int lastRangeField_ = 0;  // the field whose range was accepted last in this visit, or 0
};

}  // namespace

void reportPrinterScreen(Console& con, FileCabState& state) {
  ReportTables tables;
  ReportChoiceStyle style;
  style.title = TITLE;
  style.defaultNameRow = 7;
  style.needsExistingFiles = true;
  ReportChoiceStart start = ReportChoiceStart::Database;
  for (;;) {
    if (chooseDatabaseAndReport(con, state, style, start) != ReportChoice::Chosen) return;
    RangesAndOutput steps(con, state, tables);
    Step next = steps.run();
    if (next == Step::Leave) return;
    if (next == Step::Print) {
      printReport(con, state, tables, steps.options());
      return;
    }
    start = ReportChoiceStart::ReportName;
  }
}
