// "CREATE DATABASE": chooses a database and edits its layout one field at a time. Each field
// is asked for in four steps (heading, type, length, format); a field is written to the layout
// file only when it is stored, so leaving the screen keeps every field stored so far.
#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/database_choice.h"
#include "filecab/database_files.h"
#include "filecab/layout_listing.h"
#include "filecab/screens.h"

namespace {

constexpr const char* TITLE = "CREATE DATABASE";

constexpr int COLUMN_HEAD_ROW = 12;
constexpr int FIELD_ROW = 14;
constexpr int HINT_ROW = 17;
constexpr int STORED_ROW = 19;
constexpr int ROW_BLANKS = 79;

constexpr const char* TYPE_HINT = "C-haracter  N-umeric  D-ate";
constexpr int TYPE_HINT_BLANKS = 28;
constexpr int LENGTH_HINT_BLANKS = 12;
constexpr const char* FORMAT_HINT =
    "example: to print in thousands with two decimal places, use:  #,###.##";
constexpr const char* STORED_MESSAGE = "Item stored.";

constexpr int MAX_CHARACTER_LENGTH = MAX_FIELD_LENGTH;
constexpr int MAX_NUMERIC_LENGTH = 16;
constexpr const char* DATE_LENGTH = "10";

// What the editor does next.
enum class Step {
  ShowField,  // load and show the current field, then ask its heading
  Heading,
  Type,
  Length,
  Format,
  Store,          // write the working values as the current field
  ScreenListing,  // list the layout on the screen, then leave
  PrintListing,   // list the layout on the printer, then leave
  Leave,          // back to the main menu
};

class LayoutEditor {
 public:
  LayoutEditor(Console& con, FileCabState& state) : con_(con), state_(state) {}

  void run() {
    drawScreenHead(con_, TITLE);
    openLayout(state_);
    con_.printAt(COLUMN_HEAD_ROW, 1, layoutColumnLine());
    Step step = Step::ShowField;
    while (step != Step::Leave) step = perform(step);
  }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::ShowField:
        return showField();
      case Step::Heading:
        return askHeading();
      case Step::Type:
        return askType();
      case Step::Length:
        return askLength();
      case Step::Format:
        return askFormat();
      case Step::Store:
        return store();
      case Step::ScreenListing:
        showLayoutListing(con_, state_);
        return Step::Leave;
      case Step::PrintListing:
        printLayoutListing(con_, state_);
        return Step::Leave;
      case Step::Leave:
        break;
    }
    return Step::Leave;
  }

  // The answer to the keys that every step of a field takes alike: F1 leaves, F3 and F4 list
  // the layout, F6 stores the working values as they stood before this input.
  static std::optional<Step> commonStep(ExitKey key) {
    switch (key) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Screen:
        return Step::ScreenListing;
      case ExitKey::Print:
        return Step::PrintListing;
      case ExitKey::Save:
        return Step::Store;
      default:
        return std::nullopt;
    }
  }

  // A refused answer beeps and the same step is asked again.
  Step refuse(Step again) {
    con_.beep();
    return again;
  }

  // The working values are the stored field, or blanks where the slot holds no field.
  Step showField() {
    working_ = FieldDef{};
    if (fieldNumber_ <= state_.fieldCount) {
      FieldDef stored = readFieldDef(state_, fieldNumber_);
      if (stored.isField()) working_ = stored;
    }
    con_.printAt(FIELD_ROW, FIELD_HEADING_COLUMN, std::string(HEADING_WIDTH, ' '));
    con_.printAt(FIELD_ROW, FIELD_TYPE_COLUMN, " ");
    con_.printAt(FIELD_ROW, FIELD_LENGTH_COLUMN, std::string(LENGTH_WIDTH, ' '));
    con_.printAt(FIELD_ROW, FIELD_HEADING_COLUMN, working_.heading);
    con_.printAt(FIELD_ROW, FIELD_TYPE_COLUMN, working_.type);
    con_.printAt(FIELD_ROW, FIELD_LENGTH_COLUMN,
                 formatPicture(working_.lengthValue(), FIELD_LENGTH_PICTURE));
    con_.printAt(FIELD_ROW, FIELD_FORMAT_COLUMN, working_.format);
    return Step::Heading;
  }

  Step askHeading() {
    con_.printAt(FIELD_ROW, FIELD_NUMBER_COLUMN, formatPicture(fieldNumber_, FIELD_NUMBER_PICTURE));
    con_.locate(FIELD_ROW, FIELD_HEADING_COLUMN);
    FieldResult answer = editField(con_, std::string(HEADING_WIDTH, 'X'), working_.heading);
    centerBlanks(con_, STORED_ROW, ROW_BLANKS);
    if (auto step = commonStep(answer.exitKey)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        if (fieldNumber_ == 1) return refuse(Step::Heading);
        --fieldNumber_;
        return Step::ShowField;
      case ExitKey::Skip:
        // Skipping moves over stored fields only, and never past the last field the record
        // tables can hold.
        if (fieldNumber_ > state_.fieldCount || fieldNumber_ >= MAX_FIELDS) {
          return refuse(Step::Heading);
        }
        ++fieldNumber_;
        return Step::ShowField;
      case ExitKey::Empty:
        if (working_.heading.empty() || working_.heading[0] == ' ') return refuse(Step::Heading);
        return Step::Type;
      case ExitKey::Accept:
        working_.heading = padRight(answer.text, HEADING_WIDTH);
        return Step::Type;
      default:
        return refuse(Step::Heading);
    }
  }

  Step askType() {
    centerText(con_, HINT_ROW, TYPE_HINT);
    con_.locate(FIELD_ROW, FIELD_TYPE_COLUMN);
    FieldResult answer = editField(con_, "X", working_.type);
    centerBlanks(con_, HINT_ROW, TYPE_HINT_BLANKS);
    if (auto step = commonStep(answer.exitKey)) return *step;
    FieldDef typed = working_;
    typed.type = answer.text;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Heading;
      case ExitKey::Empty:
        if (!working_.isField()) return refuse(Step::Type);
        return Step::Length;
      case ExitKey::Accept:
        if (!typed.isField()) return refuse(Step::Type);
        working_.type = answer.text;
        return Step::Length;
      default:
        return refuse(Step::Type);
    }
  }

  // A date is always 10 long and is stored without asking; character and numeric fields
  // have their own maximum, which a length kept with ENTER is not checked against.
  Step askLength() {
    if (working_.type == "D") {
      working_.length = DATE_LENGTH;
      return Step::Store;
    }
    int maximum = working_.type == "N" ? MAX_NUMERIC_LENGTH : MAX_CHARACTER_LENGTH;
    centerText(con_, HINT_ROW, "Maximum " + std::to_string(maximum));
    con_.locate(FIELD_ROW, FIELD_LENGTH_COLUMN);
    FieldResult answer = editField(con_, "99", working_.length);
    centerBlanks(con_, HINT_ROW, LENGTH_HINT_BLANKS);
    if (auto step = commonStep(answer.exitKey)) return *step;
    Step next = working_.type == "N" ? Step::Format : Step::Store;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Type;
      case ExitKey::Empty:
        if (working_.lengthValue() <= 0) return refuse(Step::Length);
        return next;
      case ExitKey::Accept: {
        double typed = numberValue(answer.text);
        if (typed < 0 || typed > maximum) return refuse(Step::Length);
        working_.length = answer.text;
        return next;
      }
      default:
        return refuse(Step::Length);
    }
  }

  Step askFormat() {
    centerText(con_, HINT_ROW, FORMAT_HINT);
    con_.locate(FIELD_ROW, FIELD_FORMAT_COLUMN);
    FieldResult answer = editField(con_, std::string(FORMAT_WIDTH, 'X'), working_.format);
    con_.printAt(HINT_ROW, 1, std::string(ROW_BLANKS, ' '));
    if (auto step = commonStep(answer.exitKey)) return *step;
    switch (answer.exitKey) {
      case ExitKey::Back:
        return Step::Length;
      case ExitKey::Empty:
        if (working_.format.empty()) return refuse(Step::Format);
        return Step::Store;
      case ExitKey::Accept:
        working_.format = padRight(answer.text, FORMAT_WIDTH);
        return Step::Store;
      default:
        return refuse(Step::Format);
    }
  }

  // Writes the working values as the current field and goes on with the next one. The editor
  // stops at the last field the record tables hold: storing it beeps and shows it again.
  Step store() {
    storeFieldDef(state_, fieldNumber_, working_);
    centerText(con_, STORED_ROW, STORED_MESSAGE);
    if (fieldNumber_ >= MAX_FIELDS) return refuse(Step::ShowField);
    ++fieldNumber_;
    return Step::ShowField;
  }

  Console& con_;
  FileCabState& state_;
  int fieldNumber_ = 1;
  FieldDef working_;
};

}  // namespace

void createDatabaseScreen(Console& con, FileCabState& state) {
  DatabaseChoiceStyle style;
  style.title = TITLE;
  if (chooseDatabase(con, state, style) != DatabaseChoice::Chosen) return;
  LayoutEditor(con, state).run();
}
