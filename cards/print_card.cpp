// "PRINT CARDS" (key P, and F4 in card entry): prints one stored card, its page, keywords and
// values, as one print job.
#include <string>

#include "cards/card_display.h"
#include "cards/card_files.h"
#include "cards/card_printing.h"
#include "cards/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "PRINT CARDS";
constexpr const char* NOTE_1 = "This screen prints the information of any one card:";
constexpr const char* NOTE_2 = "its page, keywords and values go to the printer.";
constexpr const char* NUMBER_PROMPT = "Enter card number: ";
constexpr const char* CONFIRM_PROMPT = " EXIT, BACK or PRINT ";
constexpr const char* PRINTING = "PRINTING...";
constexpr const char* FORM_FEED_PROMPT = "Form feed? (Y/N) ";
constexpr int RULE_LENGTH = 79;

void drawPrintScreen(Console& con) {
  useScreenColours(con, 1, 3, 3, 1);
  drawScreenHead(con, TITLE);
  centerText(con, 4, NOTE_1);
  centerText(con, 5, NOTE_2);
}

// Asks for a card number until one is typed; false for F1.
bool readCardNumber(Console& con, CardsState& state) {
  for (;;) {
    centerText(con, 9, NUMBER_PROMPT);
    FieldResult answer = editField(con, "999999", "");
    if (answer.exitKey == ExitKey::Exit) return false;
    if (answer.exitKey == ExitKey::Accept) {
      state.currentCardNumber = cardNumberOf(answer.text);
      return true;
    }
    con.beep();
  }
}

// The form-feed question; any answer, F1 included, ends the print job.
void finishPrintJob(Console& con) {
  for (;;) {
    centerText(con, 17, FORM_FEED_PROMPT);
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Accept || answer.exitKey == ExitKey::Exit) {
      endCardJob(con.printer(), answer.exitKey == ExitKey::Accept && answer.text == "Y");
      return;
    }
    con.beep();
  }
}

// From the card number on: the card must be in the file, then PRINT prints it. F2 asks for the
// number again.
void printCardFrom(Console& con, CardsState& state, bool askNumber) {
  for (;;) {
    if (askNumber && !readCardNumber(con, state)) return;
    askNumber = true;
    state.closeAllFiles();
    openCardFile(state);
    if (state.currentCardNumber < 1 || state.currentCardNumber > state.cardCount) {
      con.beep();
      state.closeAllFiles();
      continue;
    }
    centerText(con, 12, CONFIRM_PROMPT);
    ExitKey key = confirmExitBackOr(con, ExitKey::Print);
    if (key == ExitKey::Exit) return;
    if (key == ExitKey::Back) continue;
    centerText(con, 14, PRINTING);
    printCardItems(con.printer(), readCard(state, state.currentCardNumber));
    finishPrintJob(con);
    return;
  }
}

void printItems(Printer& printer, const std::array<std::string, CARD_ITEM_COUNT>& items) {
  for (int k = 1; k <= CARD_ITEM_COUNT; ++k) {
    printer.moveToColumn(cardItemColumn(k));
    printer.print(items[k - 1]);
  }
  printer.printLine();
  printer.printLine();
}

}  // namespace

void printCardItems(Printer& printer, const CardRecord& card) {
  // The page is one printer line; an 80-column printer folds it into the card's 20 lines.
  printer.printLine(card.cardText);
  printer.printLine();
  printItems(printer, card.keywords);
  printItems(printer, card.values);
  printer.printLine(std::string(RULE_LENGTH, '='));
}

void endCardJob(Printer& printer, bool formFeed) {
  if (formFeed) printer.formFeed();
  printer.endJob();
}

void printCardScreen(Console& con, CardsState& state) {
  drawPrintScreen(con);
  printCardFrom(con, state, true);
}

void printCurrentCardScreen(Console& con, CardsState& state) {
  drawPrintScreen(con);
  printCardFrom(con, state, false);
}
