// The deletion step of the address screen: the chosen record is shown, confirmed twice and
// blanked in its place, so that the record numbers of the others stay as they are.
#include <string>

#include "addresser/address_file.h"
#include "addresser/address_screen.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr int CORRECT_ROW = 15;
constexpr int DELETE_ROW = 20;
constexpr int NOTICE_ROW = 22;

// "Y" or "N" to "Is this the correct item (Y/N)? "; other keys beep and the question is shown
// again.
bool isCorrectItem(Console& con) {
  for (;;) {
    centerText(con, CORRECT_ROW, "Is this the correct item (Y/N)? ");
    std::string key = getCommandKey(con);
    if (key == "Y") return true;
    if (key == "N") return false;
    con.beep();
  }
}

}  // namespace

bool deleteAddressStep(Console& con, AddresserState& state, long n) {
  blankReferenceArea(con);
  std::string record = readAddress(state, n);
  showComparedRecord(con, record);
  if (!isCorrectItem(con)) return false;
  centerText(con, DELETE_ROW, "Do you wish to delete this item (Y/N)? ");
  FieldResult answer = editField(con, "X", "");
  if (answer.exitKey == ExitKey::Accept && answer.text == "Y") {
    // The reserved tail of the record stays as it was.
    eraseAddress(record);
    writeAddress(state, n, record);
    centerText(con, NOTICE_ROW, "Item deleted.  Press ENTER.");
  } else {
    centerText(con, NOTICE_ROW, "Not deleted. Press ENTER.");
  }
  waitForEnter(con);
  return true;
}
