// The duplicate check of a new address: before it is saved, every record that may hold the same
// address is shown and the user decides.
#include <string>

#include "addresser/address_file.h"
#include "addresser/address_screen.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"

namespace {

constexpr const char* QUESTION = "Do we have a duplicate here (Y/N)? ";
constexpr int QUESTION_ROW = 19;

// A telephone is compared only when its area code begins with a digit 1-9: an empty one or one
// whose area code begins with 0 would match too much.
bool comparesTelephone(const std::string& phone) {
  return phone.size() >= 2 && phone[1] >= '1' && phone[1] <= '9';
}

}  // namespace

DuplicateAnswer checkForDuplicates(Console& con, AddresserState& state) {
  blankReferenceArea(con);
  // The values as they would be stored, trailing blanks included.
  const std::string company = padRight(state.entryValues[COMPANY], fieldWidth(COMPANY));
  const std::string phone = padRight(state.entryValues[PHONE], fieldWidth(PHONE));
  const bool withPhone = comparesTelephone(phone);
  for (long n = 1; n <= state.recordCount; ++n) {
    std::string record = readAddress(state, n);
    bool possible = addressField(record, COMPANY) == company ||
                    (withPhone && addressField(record, PHONE) == phone);
    if (!possible) continue;
    showComparedRecord(con, record);
    con.beep();
    centerText(con, QUESTION_ROW, QUESTION);
    FieldResult answer = editField(con, "X", "");
    blankRow(con, QUESTION_ROW);
    if (answer.exitKey == ExitKey::Exit) return DuplicateAnswer::Exit;
    if (answer.exitKey == ExitKey::Accept && answer.text == "Y") return DuplicateAnswer::Confirmed;
  }
  return DuplicateAnswer::None;
}
