// "REPORT DEFINITION SYSTEM": chooses a database and a report and edits the report's lines one
// at a time. A line is asked for in up to five steps (type, field, text, tab, line feed), by
// its type; it is written to the report file only when it is stored. "A" and "Z" at the type
// insert and delete lines; F3 and F4 list the definition.
#include <optional>
#include <string>

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/report_choice.h"
#include "filecab/report_file.h"
#include "filecab/report_listing.h"
#include "filecab/screens.h"

namespace {

constexpr const char* TITLE = "REPORT DEFINITION SYSTEM";

constexpr int COLUMN_HEAD_ROW = 12;
constexpr int LINE_ROW = 14;
constexpr int QUESTION_ROW = 15;
constexpr int TEXT_ROW = 16;
constexpr int STORED_ROW = 19;
constexpr int TYPE_HINT_ROW = 21;

constexpr int TYPE_COLUMN = 7;
constexpr int FIELD_COLUMN = 20;
constexpr int TAB_COLUMN = 30;
constexpr int LINE_FEED_COLUMN = 35;
constexpr int HEADING_COLUMN = 50;

constexpr const char* LINE_NUMBER_PICTURE = "##### ";
constexpr const char* STORED_MESSAGE = "Item stored.";
constexpr int STORED_BLANKS = 15;

// The types whose records the editor shows as they are even without a line feed of Y or N.
constexpr std::string_view SHOWN_TYPES = "STCLFD";

// What the editor does next.
enum class Step {
  ShowLine,  // load and show the current line, then ask its type
  Type,
  Field,
  Text,
  Tab,
  LineFeed,
  Store,   // write the working values as the current line
  Insert,  // "Add a line here (Y/N)?"
  Delete,  // "Delete this line (Y/N)?"
  ScreenListing,
  PrintListing,
  Leave,  // back to the main menu
};

bool isOneOf(char c, std::string_view letters) {
  return c != '\0' && letters.find(c) != std::string_view::npos;
}

class ReportEditor {
 public:
  ReportEditor(Console& con, FileCabState& state) : con_(con), state_(state) {}

  void run() {
    drawScreenHead(con_, TITLE);
    openReport(state_);
    con_.printAt(COLUMN_HEAD_ROW, 1, "LINE/TYPE");
    con_.printAt(COLUMN_HEAD_ROW, FIELD_COLUMN, "FIELD#");
    con_.printAt(COLUMN_HEAD_ROW, TAB_COLUMN, "TAB#");
    con_.printAt(COLUMN_HEAD_ROW, LINE_FEED_COLUMN, "LF");
    Step step = Step::ShowLine;
    while (step != Step::Leave) step = perform(step);
  }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::ShowLine:
        return showLine();
      case Step::Type:
        return askType();
      case Step::Field:
        return askField();
      case Step::Text:
        return askText();
      case Step::Tab:
        return askTab();
      case Step::LineFeed:
        return askLineFeed();
      case Step::Store:
        return store();
      case Step::Insert:
        return insertLine();
      case Step::Delete:
        return deleteLine();
      case Step::ScreenListing:
        showReportListing(con_, state_);
        return Step::Leave;
      case Step::PrintListing:
        printReportListing(con_, state_);
        return Step::Leave;
      case Step::Leave:
        break;
    }
    return Step::Leave;
  }

  char type() const { return working_.type(); }
  bool isLastPosition() const { return lineNumber_ > state_.lineCount; }

  void clearRow(int row) { clearScreenRow(con_, row); }

  // A refused answer beeps and the same step is asked again.
  Step refuse(Step again) {
    con_.beep();
    return again;
  }

  // The keys that every editing step answers alike: F1 leaves without storing, F3 and F4 list
  // the definition, F5 moves on to the next line without storing and F6 stores the working
  // values as they stood before this input.
  std::optional<Step> commonStep(ExitKey key, Step again) {
    switch (key) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Screen:
        return Step::ScreenListing;
      case ExitKey::Print:
        return Step::PrintListing;
      case ExitKey::Save:
        return Step::Store;
      case ExitKey::Skip:
        if (isLastPosition()) return refuse(again);
        ++lineNumber_;
        return Step::ShowLine;
      default:
        return std::nullopt;
    }
  }

  // The heading of the working field number at the end of row 14; blanks for a number that
  // names no field of the layout.
  void showHeading() {
    if (working_.fieldNumber() <= 0) return;
    con_.printAt(LINE_ROW, HEADING_COLUMN,
                 headingOf(layoutHeadings(state_), working_.fieldNumber()));
  }

  // The working values are the stored line, or blanks where the record holds no line the
  // editor shows (a page feed keeps a blank line feed, so it shows as an empty line).
  Step showLine() {
    ReportLine stored = readReportLine(state_, lineNumber_);
    bool shown =
        isOneOf(stored.type(), SHOWN_TYPES) || stored.lineFeed == "Y" || stored.lineFeed == "N";
    working_ = shown ? stored : ReportLine{};
    clearRow(LINE_ROW);
    con_.printAt(LINE_ROW, 1, formatPicture(lineNumber_, LINE_NUMBER_PICTURE) + working_.lineType);
    con_.printAt(LINE_ROW, FIELD_COLUMN, working_.fieldNo);
    con_.printAt(LINE_ROW, TAB_COLUMN, working_.tabColumn);
    con_.printAt(LINE_ROW, LINE_FEED_COLUMN, working_.lineFeed);
    con_.printAt(TEXT_ROW, 1, working_.lineText);
    showHeading();
    return Step::Type;
  }

  Step askType() {
    clearRow(TYPE_HINT_ROW);
    clearRow(TYPE_HINT_ROW + 1);
    centerText(con_, TYPE_HINT_ROW, "H-HEADING F-FIELD T-TEXT C-CALCULATED P-PAGE FEED");
    centerText(con_, TYPE_HINT_ROW + 1,
               "D-DATE/TIME STAMP A-ADD LINE Z-ZAP LINE M-MATH TOTALS E-END TEXT");
    con_.locate(LINE_ROW, TYPE_COLUMN);
    FieldResult answer = editField(con_, "X", working_.lineType);
    clearRow(QUESTION_ROW);
    if (auto step = commonStep(answer.exitKey, Step::Type)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        if (lineNumber_ == 1) return refuse(Step::Type);
        --lineNumber_;
        return Step::ShowLine;
      case ExitKey::Empty:
        if (!isOneOf(type(), LINE_TYPES)) return refuse(Step::Type);
        return stepAfterType();
      case ExitKey::Accept:
        if (answer.text.size() != 1 || !isOneOf(answer.text[0], LINE_TYPES)) {
          return refuse(Step::Type);
        }
        working_.lineType = answer.text;
        return stepAfterType();
      default:
        return refuse(Step::Type);
    }
  }

  Step stepAfterType() {
    switch (type()) {
      case 'A':
        return Step::Insert;
      case 'Z':
        return Step::Delete;
      case 'P':
        return Step::Store;
      case 'F':
      case 'M':
      case 'C':
        return Step::Field;
      case 'D':
      case 'L':
        return Step::Tab;
      default:
        return Step::Text;  // H, T and E
    }
  }

  // Field numbers name a field of the layout; a number kept with ENTER is not checked again.
  Step askField() {
    con_.locate(LINE_ROW, FIELD_COLUMN);
    FieldResult answer = editField(con_, "X9999", working_.fieldNo);
    centerBlanks(con_, STORED_ROW, STORED_BLANKS);
    if (auto step = commonStep(answer.exitKey, Step::Field)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Type;
      case ExitKey::Empty:
        if (working_.fieldNo.empty() || working_.fieldNo[0] == ' ') return refuse(Step::Field);
        break;
      case ExitKey::Accept: {
        ReportLine typed = working_;
        typed.fieldNo = answer.text;
        int fieldCount = static_cast<int>(layoutHeadings(state_).size());
        if (typed.fieldNumber() < 1 || typed.fieldNumber() > fieldCount) {
          return refuse(Step::Field);
        }
        working_.fieldNo = padRight(answer.text, FIELD_NUMBER_WIDTH);
        showHeading();
        break;
      }
      default:
        return refuse(Step::Field);
    }
    return type() == 'F' ? Step::Tab : Step::Text;
  }

  void showTextHint() {
    switch (type()) {
      case 'C':
        centerText(con_, 18, "Begin with print format.  Precede ALL numbers with a math sign.");
        centerText(con_, 19, "Precede FIELD numbers with an F  (example: #,###.##+F3-F9+6)");
        centerText(con_, 20,
                   "In this example, #,###.## is the format, F3 and F9 are fields, 6 is a digit.");
        break;
      case 'M':
        centerText(con_, 21,
                   "Math totals print only at the end of the report and are sums of the fields.");
        centerText(con_, QUESTION_ROW, "Enter the format for the math printout (ie #,###.##).");
        break;
      case 'T':
        centerText(con_, QUESTION_ROW, "Enter text information (prints every record)");
        break;
      case 'H':
        centerText(con_, QUESTION_ROW, "Enter heading information (prints at beginning only)");
        break;
      case 'E':
        centerText(con_, QUESTION_ROW, "End text prints only at the end of the report.");
        break;
      default:
        break;
    }
  }

  // The text of H, T and E lines, the expression of C lines and the format of M lines. A typed
  // expression or format is stored in its normal form; one that would not fit is refused.
  Step askText() {
    showTextHint();
    clearRow(17);
    con_.locate(TEXT_ROW, 1);
    FieldResult answer = editField(con_, std::string(LINE_TEXT_WIDTH, 'X'), working_.lineText);
    for (int row = 18; row <= 20; ++row) clearRow(row);
    if (auto step = commonStep(answer.exitKey, Step::Text)) return *step;
    bool calculated = type() == 'C' || type() == 'M';
    switch (answer.exitKey) {
      case ExitKey::Back:
        return calculated ? Step::Field : Step::Type;
      case ExitKey::Empty:
        return Step::Tab;
      case ExitKey::Accept: {
        std::string text = answer.text;
        if (calculated) {
          std::optional<std::string> normal = normalisedExpression(text);
          if (!normal) return refuse(Step::Text);
          text = *normal;
        }
        working_.lineText = padRight(text, LINE_TEXT_WIDTH);
        return Step::Tab;
      }
      default:
        return refuse(Step::Text);
    }
  }

  Step askTab() {
    if (type() == 'D') centerText(con_, QUESTION_ROW, "Date stamp prints at first record only.");
    con_.locate(LINE_ROW, TAB_COLUMN);
    FieldResult answer = editField(con_, "999", working_.tabColumn);
    if (auto step = commonStep(answer.exitKey, Step::Tab)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        if (type() == 'D') return Step::Type;
        if (type() == 'F') return Step::Field;
        if (type() == 'L') return Step::Tab;
        return Step::Text;
      case ExitKey::Empty:
        return Step::LineFeed;
      case ExitKey::Accept:
        if (numberValue(answer.text) < 0) return refuse(Step::Tab);
        working_.tabColumn = padRight(answer.text, TAB_COLUMN_WIDTH);
        return Step::LineFeed;
      default:
        return refuse(Step::Tab);
    }
  }

  Step askLineFeed() {
    clearRow(QUESTION_ROW);
    centerText(con_, QUESTION_ROW, "Perform line feed? (Y/N)");
    con_.locate(LINE_ROW, LINE_FEED_COLUMN);
    FieldResult answer = editField(con_, "X", working_.lineFeed);
    if (auto step = commonStep(answer.exitKey, Step::LineFeed)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Tab;
      case ExitKey::Empty:
        return Step::Store;
      case ExitKey::Accept:
        if (answer.text != "Y" && answer.text != "N") return refuse(Step::LineFeed);
        working_.lineFeed = answer.text;
        return Step::Store;
      default:
        return refuse(Step::LineFeed);
    }
  }

  // Writes the working values as the current line and goes on with the next one.
  Step store() {
    for (int row = QUESTION_ROW; row <= 17; ++row) clearRow(row);
    writeReportLine(state_, lineNumber_, working_);
    state_.closeAllFiles();
    openReport(state_);
    ++lineNumber_;
    centerText(con_, STORED_ROW, STORED_MESSAGE);
    return Step::ShowLine;
  }

  enum class Answer { Yes, No, Exit };

  // "Add a line here (Y/N)?" and "Delete this line (Y/N)?": Y, anything else or F2 (no), or
  // F1; the other function keys beep and ask again.
  Answer askYesNo(const std::string& question) {
    for (;;) {
      centerText(con_, QUESTION_ROW, question);
      FieldResult answer = editField(con_, "X", "");
      clearRow(QUESTION_ROW);
      switch (answer.exitKey) {
        case ExitKey::Exit:
          return Answer::Exit;
        case ExitKey::Accept:
          return answer.text == "Y" ? Answer::Yes : Answer::No;
        case ExitKey::Back:
        case ExitKey::Empty:
          return Answer::No;
        default:
          con_.beep();
      }
    }
  }

  // Every line from the current one on moves one place towards the end; the current line
  // becomes an empty one.
  Step insertLine() {
    Answer answer = askYesNo("Add a line here (Y/N)?");
    if (answer == Answer::Exit) return Step::Leave;
    if (answer == Answer::No) return Step::ShowLine;
    std::vector<ReportLine> lines = allStoredLines();
    lines.insert(lines.begin() + (lineNumber_ - 1), emptyLine());
    replaceReportLines(state_, lines);
    return Step::ShowLine;
  }

  // Every line after the current one moves one place towards the start; the file keeps its
  // length, its last line becoming an empty one. After the last line there is nothing to
  // delete.
  Step deleteLine() {
    Answer answer = askYesNo("Delete this line (Y/N)?");
    if (answer == Answer::Exit) return Step::Leave;
    if (answer == Answer::No || isLastPosition()) return Step::ShowLine;
    std::vector<ReportLine> lines = allStoredLines();
    lines.erase(lines.begin() + (lineNumber_ - 1));
    lines.push_back(emptyLine());
    replaceReportLines(state_, lines);
    return Step::ShowLine;
  }

  static ReportLine emptyLine() { return ReportLine{}; }

  // The lines of the file for a rewrite; an incomplete record at its end is kept as a line, so
  // that no byte of the file is dropped.
  std::vector<ReportLine> allStoredLines() {
    std::vector<ReportLine> lines = readReportLines(state_);
    if (state_.reportFile.hasIncompleteRecord()) {
      lines.push_back(readReportLine(state_, state_.lineCount + 1));
    }
    return lines;
  }

  Console& con_;
  FileCabState& state_;
  int lineNumber_ = 1;
  ReportLine working_;
};

}  // namespace

void reportDefinitionScreen(Console& con, FileCabState& state) {
  ReportChoiceStyle style;
  style.title = TITLE;
  style.defaultNameRow = 9;
  style.locksReport = true;
  if (chooseDatabaseAndReport(con, state, style) != ReportChoice::Chosen) return;
  ReportEditor(con, state).run();
}
