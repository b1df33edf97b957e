// "DELETE CARD" (key D): removes one card; the cards behind it move down one number.
#include "cards/card_display.h"
#include "cards/card_files.h"
#include "cards/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "DELETE CARD";
constexpr const char* NUMBER_PROMPT = "Enter card number: ";
constexpr const char* DELETE_QUESTION = "Delete this card? (Y/N) ";
constexpr const char* WORKING = "WORKING...";

enum class Choice { Card, Again, MainMenu };

// Asks for the number of a card in the file and opens the file; Again when the screen is to
// start over.
Choice chooseCard(Console& con, CardsState& state) {
  state.closeAllFiles();
  useScreenColours(con, 2, 0, 0, 2);
  drawScreenHead(con, TITLE);
  centerText(con, 5, NUMBER_PROMPT);
  FieldResult answer = editField(con, "999999", "");
  if (answer.exitKey == ExitKey::Exit) return Choice::MainMenu;
  if (answer.exitKey != ExitKey::Accept) {
    con.beep();
    return Choice::Again;
  }
  state.currentCardNumber = cardNumberOf(answer.text);
  openCardFile(state);
  if (state.currentCardNumber < 1 || state.currentCardNumber > state.cardCount) {
    con.beep();
    return Choice::Again;
  }
  return Choice::Card;
}

// The yes/no question under the card; true for "Y".
bool confirmDeletion(Console& con) {
  for (;;) {
    centerText(con, 20, DELETE_QUESTION);
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Accept) return answer.text == "Y";
    if (answer.exitKey == ExitKey::Exit) return false;
    con.beep();
  }
}

}  // namespace

void deleteCardScreen(Console& con, CardsState& state) {
  Choice choice = Choice::Again;
  while (choice == Choice::Again) choice = chooseCard(con, state);
  if (choice == Choice::MainMenu) return;
  showCardText(con, readCard(state, state.currentCardNumber).cardText);
  if (!confirmDeletion(con)) return;
  centerText(con, 22, WORKING);
  removeCard(con, state, state.currentCardNumber);
}
