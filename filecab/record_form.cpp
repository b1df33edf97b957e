#include "filecab/record_form.h"

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/database_choice.h"
#include "filecab/database_files.h"

namespace {

constexpr const char* NUMERIC_HINT =
    "Precede with + or - for adding or subtracting to current figure.";
constexpr const char* DATE_MASK = "99-99-9999";
constexpr int PROMPT_ROW = 16;
constexpr int INPUT_ROW = 17;
constexpr int HINT_ROW = 18;
constexpr int SPARE_ROW = 19;
constexpr int NOTICE_ROW = 23;
constexpr int DATE_COLUMN = 35;

void blankRow(Console& con, int row) {
  centerBlanks(con, row, Screen::COLS);
}

int fieldLength(const FileCabState& state, int k) {
  return state.recordFields[k - 1].length;
}

// A date field that holds no date yet (it starts with a blank, a zero byte or nothing at all)
// is offered today's date.
void offerTodayIfUndated(Console& con, FileCabState& state, int k) {
  std::string current = fieldText(state, k);
  if (current.empty() || static_cast<unsigned char>(current[0]) < '0') {
    setFieldText(state, k, dateText(con.clock().now()));
  }
}

// Reads the input of field k under the mask and at the column its type asks for.
FieldResult editFieldByType(Console& con, FileCabState& state, int k) {
  const std::string& type = state.fields[k - 1].type;
  int length = fieldLength(state, k);
  std::string current = fieldText(state, k);
  if (type == "N") {
    blankRow(con, HINT_ROW);
    centerText(con, HINT_ROW, NUMERIC_HINT);
    con.locate(INPUT_ROW, centerColumn(length));
    // One position more than the field, for the sign of an adjustment.
    FieldResult input = editField(con, "X" + std::string(length, '9'), current);
    blankRow(con, HINT_ROW);
    return input;
  }
  if (type == "D") {
    con.locate(INPUT_ROW, DATE_COLUMN);
    return editField(con, DATE_MASK, current);
  }
  // Character fields, and a slot whose type names no field: its bytes are text all the same.
  con.locate(INPUT_ROW, centerColumn(length));
  return editField(con, std::string(length, 'X'), current);
}

// Draws the form for field k and reads its input.
FieldResult askField(Console& con, FileCabState& state, const std::string& title, int k,
                     const std::string& notice) {
  drawScreenHead(con, title);
  if (!notice.empty()) centerText(con, NOTICE_ROW, notice);
  blankRow(con, PROMPT_ROW);
  blankRow(con, INPUT_ROW);
  const FieldDef& def = state.fields[k - 1];
  centerText(con, PROMPT_ROW, "Enter " + def.heading.substr(0, lastNonBlank(def.heading)) + ": ");
  if (def.type == "D") offerTodayIfUndated(con, state, k);
  FieldResult input = editFieldByType(con, state, k);
  blankRow(con, HINT_ROW);
  blankRow(con, SPARE_ROW);
  blankRow(con, NOTICE_ROW);
  return input;
}

// Shows the result of an adjustment where the input was, laid out by the field's picture, and
// waits for ENTER. A field without a picture shows the figure as it is stored.
void showAdjustment(Console& con, FileCabState& state, int k, const std::string& figure) {
  const std::string& format = state.fields[k - 1].format;
  blankRow(con, INPUT_ROW);
  con.locate(INPUT_ROW, centerColumn(fieldLength(state, k)));
  if (format.find('#') == std::string::npos) {
    con.print(figure);
  } else {
    con.print(formatPicture(numberValue(figure), format));
  }
  waitForEnter(con);
}

// Takes an accepted input into field k. A text that starts with "+" or "-" adjusts the figure
// the field holds; any other text is stored as typed, cut to the field's length. A sum too long
// for the field is not taken: cut, it would be another figure. Returns false then.
bool takeEntry(Console& con, FileCabState& state, int k, const std::string& typed) {
  std::string text = typed;
  if (!typed.empty() && (typed[0] == '+' || typed[0] == '-')) {
    text = adjustedFigure(fieldText(state, k), typed);
    showAdjustment(con, state, k, text);
    if (static_cast<int>(text.size()) > fieldLength(state, k)) return false;
  }
  setFieldText(state, k, text);
  return true;
}

// ENTER on an empty field 2 keeps it only while it holds something: a record must not be
// passed with a blank second field. A field without room for data has nothing to hold.
bool keepsFieldTwo(const FileCabState& state) {
  std::string content = fieldText(state, 2);
  if (fieldLength(state, 2) == 0) return true;
  return !content.empty() && static_cast<unsigned char>(content[0]) > ' ';
}

}  // namespace

std::string adjustedFigure(const std::string& current, const std::string& typed) {
  float sum = addAdjustment(current, typed);
  std::string figure = roundMoneyText(numberText(sum));
  if (!figure.empty() && figure[0] == ' ') figure.erase(0, 1);
  return figure;
}

FormEnd runRecordForm(Console& con, FileCabState& state, const std::string& title, long& record,
                      const std::string& notice) {
  std::string shownNotice = notice;
  int k = 1;
  for (;;) {
    FieldResult input = askField(con, state, title, k, shownNotice);
    shownNotice.clear();
    bool lastField = k >= state.fieldCount;
    switch (input.exitKey) {
      case ExitKey::Accept:
        if (!takeEntry(con, state, k, input.text)) {
          con.beep();
          break;
        }
        if (lastField) return FormEnd::Written;
        ++k;
        break;
      case ExitKey::Exit:
        return FormEnd::MainMenu;
      case ExitKey::Back:
        if (k > 1) {
          --k;
        } else if (record > 1) {
          --record;
          readRecord(state, record);
        } else {
          con.beep();
        }
        break;
      case ExitKey::Skip:
        if (record < state.recordCount) {
          ++record;
          readRecord(state, record);
          k = 1;
        } else {
          con.beep();
        }
        break;
      case ExitKey::Save:
        return FormEnd::Written;
      case ExitKey::Empty:
        if (lastField) return FormEnd::Written;
        if (k == 2 && !keepsFieldTwo(state)) {
          con.beep();
        } else {
          ++k;
        }
        break;
      default:
        con.beep();
        break;
    }
  }
}

void saveRecord(FileCabState& state, long n) {
  writeRecord(state, n);
  state.dataFile.sync();
  state.closeAllFiles();
  openLayout(state);
  openData(state);
}
