// The definition editor of the report generator: one report line at a time, in up to five
// steps (name, PRINT NAME, TAB, LINE FEED, FORMULA/TEXT). A line is written when it is
// completed, and a blank line as soon as it is shown, so leaving with F1 loses only the line on
// the screen.
#include <optional>

#include "cards/report_file.h"
#include "cards/report_screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"

namespace {

constexpr int LINE_ROW = 7;
constexpr int NAME_COLUMN = 1;
constexpr int PRINT_NAME_COLUMN = 37;
constexpr int TAB_COLUMN = 45;
constexpr int LINE_FEED_COLUMN = 54;
constexpr int FORMULA_ROW = 9;
constexpr int FORMULA_COLUMN = 15;
constexpr int HINT_ROW = 14;
constexpr int LEGEND_ROW = 15;
constexpr int ROW_BLANKS = 79;

constexpr const char* LEGEND_1 =
    "#-PAGENUM  A-ADD LINE  B-BLANK LINE  C-CALC  D-DATE  F-FULL CARD  H-HEADING";
constexpr const char* LEGEND_2 = "P-PAGE FEED  R-RECORD#  T-TEXT  Z-ZAP";
constexpr const char* YES_NO_HINT = "[Y]es or [N]o";
constexpr const char* FORMULA_HINT = "+ - * /  F#=field (1-9,0=10), or numeric constant";

// The names that are asked for a formula or a text: any text that occurs within this one.
constexpr std::string_view FORMULA_NAMES = "CTH";

enum class Step {
  ShowLine,  // read the current line (initialising a blank one), show it, ask its name
  Name,
  PrintName,
  Tab,
  LineFeed,
  Formula,
  Save,
  PrintFormat,  // print the definition, then leave
  Leave,        // back to the main menu
};

bool isOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/';
}

void clearRow(Console& con, int row) {
  con.printAt(row, 1, std::string(ROW_BLANKS, ' '));
}

class DefinitionEditor {
 public:
  DefinitionEditor(Console& con, CardsState& state) : con_(con), state_(state) {}

  void run() {
    openReportFile(state_.report, state_.reportName);
    con_.cls();
    con_.printAt(1, 1, "It is best to use a pen and paper to outline the layout of your report");
    con_.printAt(2, 1, "prior to entering report information here.  Your report may be up to 132");
    con_.printAt(3, 1,
                 "columns wide.  Please outline your report, then use this section to define");
    con_.printAt(4, 1, "the layout of your report.");
    con_.printAt(6, 1, "FIELD NAME");
    con_.printAt(6, 32, "PRINT NAME?  TAB  LINE FEED?");
    con_.printAt(FORMULA_ROW, 1, "FORMULA/TEXT: ");
    Step step = Step::ShowLine;
    while (step != Step::Leave) step = perform(step);
  }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::ShowLine:
        return showLine();
      case Step::Name:
        return askName();
      case Step::PrintName:
        return askPrintName();
      case Step::Tab:
        return askTab();
      case Step::LineFeed:
        return askLineFeed();
      case Step::Formula:
        return askFormula();
      case Step::Save:
        return save();
      case Step::PrintFormat:
        reportFormatPrintout(con_, state_);
        return Step::Leave;
      case Step::Leave:
        break;
    }
    return Step::Leave;
  }

  Step refuse(Step again) {
    con_.beep();
    return again;
  }

  // F5 moves to the next line, without writing this one, while there is a counted line after
  // the blank one that the editor opens at the end; there it beeps.
  Step skip(Step again) {
    if (line_ > state_.report.reportLineCount) return refuse(again);
    ++line_;
    return Step::ShowLine;
  }

  // The keys that the steps after the name take alike.
  std::optional<Step> commonStep(ExitKey key, Step again) {
    switch (key) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Print:
        return Step::PrintFormat;
      case ExitKey::Skip:
        return skip(again);
      default:
        return std::nullopt;
    }
  }

  Step showLine() {
    CardReportLine stored = readReportLine(state_.report, line_);
    if (stored.isUnused()) {
      stored = newReportLine();
      writeReportLine(state_.report, line_, stored);
    }
    working_ = stored;
    con_.printAt(LINE_ROW, NAME_COLUMN, stored.name);
    con_.printAt(LINE_ROW, PRINT_NAME_COLUMN,
                 stored.printName + std::string(7, ' ') + stored.tab + std::string(6, ' ') +
                     stored.lineFeed);
    con_.printAt(FORMULA_ROW, FORMULA_COLUMN, stored.formula);
    return Step::Name;
  }

  Step askName() {
    centerText(con_, LEGEND_ROW, LEGEND_1);
    centerText(con_, LEGEND_ROW + 1, LEGEND_2);
    con_.locate(LINE_ROW, NAME_COLUMN);
    FieldResult answer = editField(con_, std::string(REPORT_NAME_WIDTH, 'X'), working_.name);
    clearRow(con_, LEGEND_ROW);
    clearRow(con_, LEGEND_ROW + 1);
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        if (line_ == 1) return refuse(Step::Name);
        --line_;
        return Step::ShowLine;
      case ExitKey::Print:
        return Step::PrintFormat;
      case ExitKey::Skip:
        return skip(Step::Name);
      case ExitKey::Empty:
        return Step::PrintName;
      case ExitKey::Accept:
        return takeName(answer.text);
      default:
        return refuse(Step::Name);
    }
  }

  Step takeName(const std::string& typed) {
    if (typed == "A") {
      insertReportLine(state_.report, line_);
      return Step::ShowLine;
    }
    if (typed == "Z") {
      deleteReportLine(state_.report, line_);
      return Step::ShowLine;
    }
    if (typed == "B" || typed == "P" || typed == "F") {
      // These line types have nothing more to ask: the printer column is 1.
      working_.name = typed;
      working_.tab = "1";
      return Step::Save;
    }
    working_.name = typed;
    return Step::PrintName;
  }

  // A one-letter name is a line type and has no label to print; a field label is asked.
  Step askPrintName() {
    working_.name = trimRight(working_.name);
    if (working_.name.size() == 1) return Step::Tab;
    con_.locate(LINE_ROW, PRINT_NAME_COLUMN);
    FieldResult answer = editField(con_, "X", working_.printName);
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        return Step::Name;
      case ExitKey::Print:
        return Step::PrintFormat;
      case ExitKey::Skip:
        // Beyond the counted lines F5 is refused like the other keys here: on to TAB.
        if (line_ > state_.report.reportLineCount) return refuse(Step::Tab);
        return skip(Step::PrintName);
      case ExitKey::Empty:
        return Step::Tab;
      case ExitKey::Accept:
        // A refused letter stays the field's value, so ENTER at the next ask keeps it.
        working_.printName = answer.text;
        if (answer.text != "Y" && answer.text != "N") return refuse(Step::PrintName);
        return Step::Tab;
      default:
        return refuse(Step::Tab);
    }
  }

  Step askTab() {
    con_.locate(LINE_ROW, TAB_COLUMN);
    FieldResult answer = editField(con_, "999", working_.tab);
    if (auto step = commonStep(answer.exitKey, Step::Tab)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Name;
      case ExitKey::Empty:
        return Step::LineFeed;
      case ExitKey::Accept:
        working_.tab = answer.text;
        return Step::LineFeed;
      default:
        return refuse(Step::Tab);
    }
  }

  Step askLineFeed() {
    clearRow(con_, HINT_ROW);
    centerText(con_, HINT_ROW, YES_NO_HINT);
    con_.locate(LINE_ROW, LINE_FEED_COLUMN);
    FieldResult answer = editField(con_, "X", working_.lineFeed);
    if (auto step = commonStep(answer.exitKey, Step::LineFeed)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Tab;
      case ExitKey::Empty:
        return Step::Formula;
      case ExitKey::Accept:
        // As with PRINT NAME, a refused letter kept with ENTER stays: this is how "S" (the
        // line goes on after a field's content) gets into a definition.
        working_.lineFeed = answer.text;
        if (answer.text != "Y" && answer.text != "N") return refuse(Step::LineFeed);
        return Step::Formula;
      default:
        return refuse(Step::LineFeed);
    }
  }

  Step askFormula() {
    if (FORMULA_NAMES.find(working_.name) == std::string_view::npos) return Step::Save;
    if (working_.name == "C") centerText(con_, HINT_ROW, FORMULA_HINT);
    con_.locate(FORMULA_ROW, FORMULA_COLUMN);
    FieldResult answer = editField(con_, std::string(REPORT_FORMULA_WIDTH, 'X'), working_.formula);
    clearRow(con_, HINT_ROW);
    if (auto step = commonStep(answer.exitKey, Step::Formula)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Tab;
      case ExitKey::Empty:
        return Step::Save;
      case ExitKey::Accept:
        working_.formula = answer.text;
        return Step::Save;
      default:
        return refuse(Step::Formula);
    }
  }

  // A calculation must begin with an operator; the line is written and the next one shown.
  Step save() {
    if (working_.name == "C" && (working_.formula.empty() || !isOperator(working_.formula[0]))) {
      return refuse(Step::Formula);
    }
    writeReportLine(state_.report, line_, working_);
    ++line_;
    if (line_ > state_.report.reportLineCount) state_.report.reportLineCount = line_;
    return Step::ShowLine;
  }

  Console& con_;
  CardsState& state_;
  long line_ = 1;
  CardReportLine working_;
};

}  // namespace

void reportDefinitionScreen(Console& con, CardsState& state) {
  DefinitionEditor(con, state).run();
}
