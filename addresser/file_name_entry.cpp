// "FILENAME ENTRY/CHANGE": the name of the session's address file, asked at start-up (with the
// listing of the address files) and by "F" in the main menu (without it).
#include <optional>
#include <string>

#include "addresser/address_file.h"
#include "addresser/app.h"
#include "base/errors.h"
#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "storage/files.h"

namespace {

constexpr const char* TITLE = "FILENAME ENTRY/CHANGE";
constexpr const char* PROMPT = "Enter FILENAME for this session (no extension):";
constexpr const char* NAME_MASK = "XXXXXXXX";
constexpr int NAME_COLUMN = 35;
constexpr int MENU_PROMPT_ROW = 12;
constexpr int MENU_NAME_ROW = 14;

enum class NameAnswer { Name, Refused, Left };

// Reads the name at the cursor. F1-F6 or ENTER on an empty field leave; a name that is no
// plain file name beeps.
NameAnswer readName(Console& con, std::string& name) {
  FieldResult answer = editField(con, NAME_MASK, "");
  if (answer.exitKey != ExitKey::Accept) return NameAnswer::Left;
  std::optional<std::string> typed = typedFileName(answer.text);
  if (!typed) {
    con.beep();
    return NameAnswer::Refused;
  }
  name = *typed;
  return NameAnswer::Name;
}

void drawStartupEntry(Console& con) {
  con.color(7, 0);
  con.cls();
  centerText(con, 2, TITLE);
  con.locate(3, 1);
  showDirectory(con, "*.ADR");
  con.screen().newLine();
  centerText(con, con.row(), PROMPT);
  con.screen().newLine();
  con.locate(con.row(), NAME_COLUMN);
}

void drawMenuEntry(Console& con) {
  con.screenColors();
  con.cls();
  drawFrame(con, 1, 1, 3, 80, FRAME_DOUBLE);
  centerText(con, 2, TITLE);
  centerText(con, MENU_PROMPT_ROW, PROMPT);
  con.locate(MENU_NAME_ROW, NAME_COLUMN);
}

// A name whose file another program has is asked again, with the reason on the message row.
void showWhyAskedAgain(Console& con, std::string& inUse) {
  if (!inUse.empty()) showOnMessageRow(con, inUseMessage(inUse));
  inUse.clear();
}

}  // namespace

void startupFileNameEntry(Console& con, AddresserState& state) {
  std::string inUse;  // the name just refused because another program has its file
  for (;;) {
    drawStartupEntry(con);
    showWhyAskedAgain(con, inUse);
    std::string name;
    NameAnswer answer = readName(con, name);
    if (answer == NameAnswer::Left) quitProgram(con);
    if (answer == NameAnswer::Refused) continue;
    try {
      if (switchAddressFile(state, name)) return;
      con.beep();
      inUse = name;
    } catch (const RuntimeError& error) {
      // There is no main menu to go back to yet: the entry screen asks again.
      reportError(con, error);
    }
  }
}

void menuFileNameEntry(Console& con, AddresserState& state) {
  std::string inUse;
  for (;;) {
    drawMenuEntry(con);
    showWhyAskedAgain(con, inUse);
    std::string name;
    NameAnswer answer = readName(con, name);
    if (answer == NameAnswer::Left) return;
    if (answer == NameAnswer::Refused) continue;
    // A failure goes to the error handler with the old file still the session's.
    if (switchAddressFile(state, name)) return;
    con.beep();
    inUse = name;
  }
}
