#include "cards/file_name_entry.h"

#include "cards/card_display.h"
#include "cards/card_files.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "storage/files.h"

namespace {

constexpr const char* TITLE = "VONDRIK FILE NAME ENTRY";
constexpr const char* PROMPT = "Enter file name (no extension): ";
constexpr const char* NEW_FILE_QUESTION =
    " I register this as a brand new card file.  Is this correct? (Y/N) ";
constexpr int NEW_FILE_QUESTION_ROW = 12;
constexpr int LOC_CARD_FILE_NAME = 4111;

void drawEntryScreen(Console& con) {
  useScreenColours(con, 0, 2, 2, 0);
  drawScreenHead(con, TITLE);
  con.locate(4, 1);
  showDirectory(con, "*.VDK");
  con.screen().newLine();
  labelAt(con, con.row(), PROMPT);
}

// Asks whether a name without a card file starts a new one; "Y" creates it empty.
bool confirmNewCardFile(Console& con, const CardsState& state) {
  con.beep();
  centerText(con, NEW_FILE_QUESTION_ROW, NEW_FILE_QUESTION);
  if (getCommandKey(con) != "Y") return false;
  createEmptyFile(cardFileName(state), LOC_CARD_FILE_NAME);
  return true;
}

}  // namespace

std::string acceptedCardFileName(std::string_view typed) {
  return typedFileName(typed).value_or("");
}

std::string cardFileFromArguments(const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  std::string name = trimRight(trimLeft(joined));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (name.size() > CARD_FILE_NAME_LENGTH) return "";
  return acceptedCardFileName(name);
}

void fileNameEntryScreen(Console& con, CardsState& state) {
  for (;;) {
    drawEntryScreen(con);
    FieldResult answer = editField(con, std::string(CARD_FILE_NAME_LENGTH, 'X'), "");
    if (answer.exitKey == ExitKey::Exit) return;
    std::string name = acceptedCardFileName(answer.text);
    if (answer.exitKey != ExitKey::Accept || name.empty()) {
      con.beep();
      continue;
    }
    state.currentCardFile = name;
    if (existsForReading(cardFileName(state), LOC_CARD_FILE_NAME)) return;
    if (confirmNewCardFile(con, state)) return;
    con.beep();
  }
}
