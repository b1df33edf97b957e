// "TEMPLATE DESIGN SYSTEM" (main-menu key T): the card form of the current card file drawn with
// the card editor and saved as its template file. From then on card entry of that card file
// fills the form's bracketed entry areas.
#include <string>
#include <vector>

#include "cards/card_display.h"
#include "cards/card_editor.h"
#include "cards/card_files.h"
#include "cards/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "TEMPLATE DESIGN SYSTEM";
constexpr const char* GO_PROMPT = "EXIT or GO to work on template design";
constexpr const char* SAVE_PROMPT = " EXIT, BACK or SAVE ";
constexpr int CLEARED_WIDTH = 79;

const std::vector<std::string>& warningLines() {
  static const std::vector<std::string> lines = {
      "WARNING!  THIS DATAFILE ALREADY EXISTS!",
      "ARE YOU *SURE* YOU WANT TO CREATE A TEMPLATE FOR THIS",
      "ALREADY EXISTING FREEFORM DATABASE? (Y/N)",
  };
  return lines;
}

const std::vector<std::string>& explanationLines() {
  static const std::vector<std::string> lines = {
      "     A template is a special 'form' designed to help you enter information",
      "  into VONDRIK that is of a consistent nature (such as club mailing",
      "  lists, inventory information, etc).  The template file must bear the same",
      "  name as your intended data file.  When VONDRIK finds a template file",
      "  accompanying your data, it automatically goes into template rather than",
      "  freeform data mode.  Use a template only if your information is consistent",
      "  in form and design.",
      "",
  };
  return lines;
}

const std::vector<std::string>& designHelpLines() {
  static const std::vector<std::string> lines = {
      "  Move around on the screen, placing field names and entry areas.",
      "  Use brackets for field containers.  Press ESC when done.  For example:",
      "     NAME: [                 ]   PHONE: [                 ]   AGE: [    ]",
  };
  return lines;
}

enum class Answer { Go, Again, MainMenu };

// The warning for a card file that holds cards already: "Y" goes on.
Answer confirmTemplateForCards(Console& con, CardsState& state) {
  openCardFile(state);
  if (state.cardCount < 1) return Answer::Go;
  con.beep();
  for (size_t i = 0; i < warningLines().size(); ++i) {
    centerText(con, 7 + static_cast<int>(i), warningLines()[i]);
  }
  FieldResult answer = editField(con, "X", "");
  if (answer.exitKey == ExitKey::Exit) return Answer::MainMenu;
  if (answer.exitKey != ExitKey::Accept) {
    con.beep();
    return Answer::Again;
  }
  return answer.text == "Y" ? Answer::Go : Answer::MainMenu;
}

// The explanation and "EXIT or GO": only F6 goes on.
Answer explainTemplates(Console& con, CardsState& state) {
  drawScreenHead(con, TITLE);
  state.closeAllFiles();
  con.locate(5, 1);
  for (const std::string& line : explanationLines()) con.printLine(line);
  con.printLine("     Template is currently named: " + state.currentCardFile);
  con.printLine("     (you may change this by using the ENTER NAME option at the main menu.)");
  centerText(con, 20, GO_PROMPT);
  ExitKey key = editField(con, "X", "").exitKey;
  if (key == ExitKey::Exit) return Answer::MainMenu;
  if (key == ExitKey::Save) return Answer::Go;
  con.beep();
  return Answer::Again;
}

Answer introduce(Console& con, CardsState& state) {
  useScreenColours(con, 2, 0, 0, 2);
  drawScreenHead(con, TITLE);
  Answer answer = confirmTemplateForCards(con, state);
  if (answer != Answer::Go) return answer;
  return explainTemplates(con, state);
}

void drawDesignScreen(Console& con, const std::string& form) {
  con.cls();
  for (size_t i = 0; i < designHelpLines().size(); ++i) {
    con.printAt(21 + static_cast<int>(i), 1, designHelpLines()[i]);
  }
  showCardText(con, form);
  con.locate(1, 1);
  editCardScreen(con, CARD_EDIT_ROWS);
}

}  // namespace

void templateCreatorScreen(Console& con, CardsState& state) {
  Answer answer = Answer::Again;
  while (answer == Answer::Again) answer = introduce(con, state);
  if (answer == Answer::MainMenu) return;
  const std::string stored = readTemplate(state);
  for (;;) {
    drawDesignScreen(con, stored);
    for (int row = 21; row <= 24; ++row) con.printAt(row, 1, std::string(CLEARED_WIDTH, ' '));
    centerText(con, 23, SAVE_PROMPT);
    ExitKey key = confirmExitBackOr(con, ExitKey::Save);
    if (key == ExitKey::Exit) return;
    if (key == ExitKey::Save) {
      writeTemplate(state, collectScreenText(con));
      return;
    }
  }
}
