// "LOCATE ADDRESS": finds the records whose name, company, first address line or telephone
// holds a text (letters compared without their accents), or every record for "A", and shows them one by one with their record numbers
// (which the address screen asks for).
#include <string>
#include <string_view>

#include "addresser/address_file.h"
#include "base/cp437.h"
#include "addresser/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "LOCATE ADDRESS";
constexpr const char* PROMPT = "Enter search string (name, company, address, phone or A for ALL): ";
constexpr int PROMPT_ROW = 7;
constexpr int SEARCH_ROW = 8;
constexpr int SEARCH_COLUMN = 25;
constexpr int NOTHING_FOUND_ROW = 10;

// The search text; nothing for F1. Other function keys and ENTER alone beep and the screen
// starts again.
std::optional<std::string> askSearchText(Console& con) {
  for (;;) {
    drawScreenHead(con, TITLE);
    centerText(con, PROMPT_ROW, PROMPT);
    con.locate(SEARCH_ROW, SEARCH_COLUMN);
    FieldResult answer = editField(con, std::string(30, 'X'), "");
    if (answer.exitKey == ExitKey::Exit) return std::nullopt;
    if (answer.exitKey == ExitKey::Accept) return answer.text;
    con.beep();
  }
}

// Letters are compared without their accents: a typed E finds E acute and e grave too.
bool matches(std::string_view record, const std::string& text) {
  if (text == "A") return true;
  std::string sought = cp437WithoutAccents(text);
  for (int field : {NAME, COMPANY, ADDRESS, PHONE}) {
    if (cp437WithoutAccents(addressField(record, field)).find(sought) != std::string::npos) return true;
  }
  return false;
}

// Shows one found record; returns false when the user stops the scan with "S".
bool showFound(Console& con, std::string_view record, long n) {
  con.cls();
  con.locate(1, 1);
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) con.printLine(addressField(record, k));
  con.print("RECORD #: ");
  printNumber(con, static_cast<double>(n));
  con.printLine();
  con.printLine();
  con.print("Press any key to continue, S to stop");
  Key key = con.waitKey();
  return !(key.isChar('S') || key.isChar('s'));
}

}  // namespace

void locateScreen(Console& con, AddresserState& state) {
  std::optional<std::string> text = askSearchText(con);
  if (!text) return;
  // The count is taken afresh from the file.
  openAddressFile(state);
  bool found = false;
  for (long n = 1; n <= state.recordCount; ++n) {
    std::string record = readAddress(state, n);
    if (!matches(record, *text)) continue;
    found = true;
    if (!showFound(con, record, n)) return;
  }
  if (!found) {
    con.printAt(NOTHING_FOUND_ROW, 1, "NO RECORDS FOUND");
    waitForEnter(con);
  }
}
