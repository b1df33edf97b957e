// "ENTER COMPANY NAMES": enters new addresses (with the duplicate check), updates and deletes
// addresses chosen by their record number, one after another until F1.
#include <optional>
#include <string>

#include "addresser/address_file.h"
#include "addresser/address_screen.h"
#include "addresser/screens.h"
#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"

namespace {

constexpr const char* TITLE = "ENTER COMPANY NAMES";
constexpr int QUESTION_ROW = 5;
constexpr int CONFIRM_ROW = 23;
constexpr int REFERENCE_COLUMN = 40;
constexpr int REFERENCE_HEADING_ROW = 7;
constexpr int REFERENCE_FIRST_FIELD_ROW = 9;
constexpr int CONFIRM_STEP = ADDRESS_FIELD_COUNT;  // the step after the last field

// Where a step of the screen leads.
enum class Next { ModeQuestion, Field, Save, NewRound, MainMenu };

// The address being worked on: the mode and, for "U" and "D", the record and its number as typed.
struct Target {
  char mode = 'E';
  long record = 0;
  std::string recordText;
};

void drawAddressScreen(Console& con) {
  drawScreenHead(con, TITLE);
  for (const FormField& field : addressForm()) con.printAt(field.labelRow, 1, field.label);
}

// "E", "U" or "D"; nothing for F1.
std::optional<char> askMode(Console& con) {
  for (;;) {
    blankRow(con, QUESTION_ROW);
    centerText(con, QUESTION_ROW, "E-Enter  U-Update  D-Delete ");
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Exit) return std::nullopt;
    if (answer.exitKey == ExitKey::Accept &&
        (answer.text == "E" || answer.text == "U" || answer.text == "D")) {
      return answer.text[0];
    }
    con.beep();
  }
}

// The record for "U" and "D": a whole number from 1 to the record count. Returns Field when
// one was chosen, ModeQuestion when the mode is asked again (0, F2, ENTER alone; with a beep for
// anything else), MainMenu for F1.
Next askRecordNumber(Console& con, AddresserState& state, Target& target) {
  blankRow(con, QUESTION_ROW);
  centerText(con, QUESTION_ROW, "Enter record # from LOCATE (0 to quit): ");
  FieldResult answer = editField(con, "999999", "");
  if (answer.exitKey == ExitKey::Exit) return Next::MainMenu;
  if (answer.exitKey == ExitKey::Back || answer.exitKey == ExitKey::Empty) return Next::ModeQuestion;
  std::optional<long> number;
  if (answer.exitKey == ExitKey::Accept) number = wholeNumberOf(answer.text);
  if (number == 0) return Next::ModeQuestion;
  if (!number || *number > state.recordCount) {
    con.beep();
    return Next::ModeQuestion;
  }
  target.record = *number;
  target.recordText = answer.text;
  return Next::Field;
}

// The reference area: the record count and the last record for "E", the chosen record for "U"
// and "D". Returns the record shown (nothing for an empty file).
std::optional<std::string> showReference(Console& con, AddresserState& state, const Target& target) {
  blankReferenceArea(con);
  if (target.mode == 'E') {
    con.printAt(REFERENCE_HEADING_ROW, REFERENCE_COLUMN, "LAST ENTERED: #");
    printNumber(con, static_cast<double>(state.recordCount));
  } else {
    con.printAt(REFERENCE_HEADING_ROW, REFERENCE_COLUMN, "RECORD: " + target.recordText);
  }
  long shown = target.mode == 'E' ? state.recordCount : target.record;
  if (shown < 1) return std::nullopt;
  std::string record = readAddress(state, shown);
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    con.printAt(REFERENCE_FIRST_FIELD_ROW + k, REFERENCE_COLUMN, addressField(record, k));
  }
  return record;
}

// The last step: F6 saves, F2 goes back to the telephone, F1 leaves.
Next confirmSave(Console& con) {
  centerText(con, CONFIRM_ROW, "Press EXIT, BACK or SAVE");
  ExitKey key = confirmExitBackOr(con, ExitKey::Save);
  if (key == ExitKey::Exit) return Next::MainMenu;
  if (key == ExitKey::Back) return Next::Field;
  return Next::Save;
}

// The seven fields and the confirmation. Returns Save, ModeQuestion (F2 on the name) or
// MainMenu (F1).
Next runFieldLoop(Console& con, AddresserState& state, const Target& target) {
  int k = 0;
  for (;;) {
    if (k == CONFIRM_STEP) {
      Next next = confirmSave(con);
      if (next != Next::Field) return next;
      k = CONFIRM_STEP - 1;
      continue;
    }
    const FormField& field = addressForm()[k];
    con.locate(field.labelRow, 1);
    con.printLine(field.label);
    FieldResult input = editField(con, field.mask, state.entryValues[k]);
    switch (input.exitKey) {
      case ExitKey::Exit:
        return Next::MainMenu;
      case ExitKey::Back:
        if (k == 0) return Next::ModeQuestion;
        // Only the display: copying the record again would undo the edits of an update.
        if (k == 1) showReference(con, state, target);
        --k;
        break;
      case ExitKey::Empty:
        ++k;
        break;
      case ExitKey::Accept:
        state.entryValues[k] = padRight(input.text, fieldWidth(k));
        ++k;
        break;
      default:
        con.beep();
        if (k == 0) showReference(con, state, target);
        break;
    }
  }
}

// Writes the entry values as a new record ("E") or over the chosen one ("U"), then empties them.
void saveAddress(AddresserState& state, const Target& target) {
  if (target.mode == 'E') {
    // An incomplete record at the end is kept: the new one follows it.
    state.addressFile.completeLastRecord();
    state.recordCount = state.addressFile.recordCount();
    writeAddress(state, state.recordCount + 1, newAddressRecord(state.entryValues));
  } else {
    // The record's reserved tail is kept.
    std::string record = readAddress(state, target.record);
    setAddressValues(record, state.entryValues);
    writeAddress(state, target.record, record);
  }
  state.entryValues = AddressValues{};
}

// One address entered, updated or deleted, from the mode question on. Returns NewRound when the
// screen starts again, MainMenu when it leaves.
Next runRound(Console& con, AddresserState& state) {
  for (;;) {
    std::optional<char> mode = askMode(con);
    if (!mode) return Next::MainMenu;
    Target target{*mode, 0, ""};
    if (target.mode != 'E') {
      Next next = askRecordNumber(con, state, target);
      if (next == Next::MainMenu) return next;
      if (next == Next::ModeQuestion) continue;
    }
    std::optional<std::string> shown = showReference(con, state, target);
    if (target.mode != 'E' && shown) state.entryValues = addressValues(*shown);
    if (target.mode == 'D') {
      return deleteAddressStep(con, state, target.record) ? Next::NewRound : Next::MainMenu;
    }
    Next next = runFieldLoop(con, state, target);
    if (next == Next::ModeQuestion) continue;
    if (next == Next::MainMenu) return next;
    if (target.mode == 'E') {
      DuplicateAnswer duplicate = checkForDuplicates(con, state);
      if (duplicate == DuplicateAnswer::Exit) return Next::MainMenu;
      // The typed values are offered again.
      if (duplicate == DuplicateAnswer::Confirmed) return Next::NewRound;
    }
    saveAddress(state, target);
    return Next::NewRound;
  }
}

}  // namespace

void addressScreen(Console& con, AddresserState& state) {
  for (;;) {
    drawAddressScreen(con);
    if (runRound(con, state) == Next::MainMenu) return;
  }
}
