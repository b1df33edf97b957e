// "VONDRIK CARD ENTRY SYSTEM" (main-menu key C): a new card or a change to one, in four steps:
// the page (free-form through the card editor, or the template form), the ten keywords, the ten
// values and the question that saves it. Nothing is written before SAVE.
#include <string>

#include "base/numbers.h"
#include "cards/card_display.h"
#include "cards/card_editor.h"
#include "cards/card_files.h"
#include "cards/screens.h"
#include "cards/template_form.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "VONDRIK CARD ENTRY SYSTEM";
constexpr const char* NUMBER_PROMPT = "Enter card number (ENTER for new card): ";
constexpr const char* PAGE_HELP = "Enter information. Press ESC for keywords. (~ means end of line)";
constexpr const char* KEYWORDS_HELP = "Enter keywords for this card.";
constexpr const char* VALUES_HELP = "Enter numerical values for this card.";
constexpr const char* SAVE_PROMPT = " EXIT, BACK or SAVE ";
constexpr int HELP_ROW = 21;
constexpr int ITEMS_ROW = 22;
constexpr int CLEARED_WIDTH = 79;

// The card as it is being edited; only SAVE writes it.
struct WorkingCard {
  long number = 0;
  std::string numberText;  // shown after "Cd#": as typed, or a blank and the digits of a new card
  CardRecord card;         // its cardText is the page text
};

enum class EntryStep { Page, Keywords, Values, Save, MainMenu, PrintCard };

void clearRow(Console& con, int row) { con.printAt(row, 1, std::string(CLEARED_WIDTH, ' ')); }

enum class Choice { Card, Again, MainMenu };

// Asks for the card number and reads the card (or makes a blank one for a number beyond the
// file); in template mode a page without a "[" becomes the template's form.
Choice chooseCard(Console& con, CardsState& state, WorkingCard& work) {
  useScreenColours(con, 1, 7, 7, 1);
  state.templateMode = templateExists(state);
  openCardFile(state);
  drawScreenHead(con, TITLE);
  centerText(con, 7, NUMBER_PROMPT);
  FieldResult answer = editField(con, "9999", "");
  if (answer.exitKey == ExitKey::Exit) return Choice::MainMenu;
  if (answer.exitKey == ExitKey::Empty ||
      (answer.exitKey == ExitKey::Accept && cardNumberOf(answer.text) > state.cardCount)) {
    // An incomplete card at the end is kept: a card added after the end follows it.
    state.cardFile.completeLastRecord();
    state.cardCount = state.cardFile.recordCount();
  }
  if (answer.exitKey == ExitKey::Empty) {
    work.number = state.cardCount + 1;
    work.numberText = numberText(static_cast<double>(work.number));
  } else if (answer.exitKey == ExitKey::Accept && cardNumberOf(answer.text) >= 1) {
    work.number = cardNumberOf(answer.text);
    work.numberText = answer.text;
  } else {
    con.beep();
    return Choice::Again;
  }
  state.currentCardNumber = work.number;
  con.cls();
  work.card = readCard(state, work.number);
  if (state.templateMode && work.card.cardText.find('[') == std::string::npos) {
    work.card.cardText = readTemplate(state);
  }
  return Choice::Card;
}

void showCardNumber(Console& con, const WorkingCard& work) {
  con.printAt(25, 1, "Cd#" + work.numberText);
}

EntryStep freeFormPage(Console& con, WorkingCard& work) {
  con.cls();
  showCardItems(con, work.card.keywords, ITEMS_ROW);
  showCardText(con, work.card.cardText);
  centerText(con, HELP_ROW, PAGE_HELP);
  showCardNumber(con, work);
  con.locate(1, 1);
  editCardScreen(con, CARD_EDIT_ROWS);
  work.card.cardText = collectScreenText(con);
  return EntryStep::Keywords;
}

EntryStep templatePage(Console& con, WorkingCard& work) {
  showCardNumber(con, work);
  showCardText(con, work.card.cardText);
  showCardItems(con, work.card.keywords, ITEMS_ROW);
  FormEnd end = fillTemplateForm(con);
  if (end == FormEnd::MainMenu) return EntryStep::MainMenu;
  if (end == FormEnd::PrintCard) return EntryStep::PrintCard;
  work.card.cardText = collectScreenText(con);
  return EntryStep::Keywords;
}

// Edits the ten keywords or the ten values in turn. F2 on the first goes to the step before;
// F5 leaves the rest as they are and goes to the next step.
EntryStep editItems(Console& con, std::array<std::string, CARD_ITEM_COUNT>& items,
                    EntryStep before, EntryStep after) {
  std::string mask(CARD_ITEM_LENGTH, 'X');
  int k = 1;
  while (k <= CARD_ITEM_COUNT) {
    con.locate(k <= 5 ? ITEMS_ROW : ITEMS_ROW + 1, cardItemColumn(k));
    FieldResult answer = editField(con, mask, items[k - 1]);
    switch (answer.exitKey) {
      case ExitKey::Accept: items[k - 1] = answer.text; ++k; break;
      case ExitKey::Empty: ++k; break;
      case ExitKey::Back:
        if (k == 1) return before;
        --k;
        break;
      case ExitKey::Exit: return EntryStep::MainMenu;
      case ExitKey::Print: return EntryStep::PrintCard;
      case ExitKey::Skip: return after;
      case ExitKey::Screen:
      case ExitKey::Save: con.beep(); break;
    }
  }
  return after;
}

EntryStep keywordStep(Console& con, WorkingCard& work) {
  for (int row = HELP_ROW; row <= ITEMS_ROW + 1; ++row) clearRow(con, row);
  centerText(con, HELP_ROW, KEYWORDS_HELP);
  showCardItems(con, work.card.keywords, ITEMS_ROW);
  return editItems(con, work.card.keywords, EntryStep::Page, EntryStep::Values);
}

EntryStep valueStep(Console& con, WorkingCard& work) {
  centerText(con, HELP_ROW, VALUES_HELP);
  clearRow(con, ITEMS_ROW);
  clearRow(con, ITEMS_ROW + 1);
  showCardItems(con, work.card.values, ITEMS_ROW);
  return editItems(con, work.card.values, EntryStep::Keywords, EntryStep::Save);
}

EntryStep saveStep(Console& con, CardsState& state, const WorkingCard& work) {
  clearRow(con, ITEMS_ROW);
  clearRow(con, ITEMS_ROW + 1);
  centerText(con, ITEMS_ROW + 1, SAVE_PROMPT);
  ExitKey key = confirmExitBackOr(con, ExitKey::Save);
  if (key == ExitKey::Exit) return EntryStep::MainMenu;
  if (key == ExitKey::Back) return EntryStep::Values;
  writeCard(state, work.number, work.card);
  return EntryStep::MainMenu;
}

}  // namespace

void cardEntryScreen(Console& con, CardsState& state) {
  WorkingCard work;
  Choice choice = Choice::Again;
  while (choice == Choice::Again) choice = chooseCard(con, state, work);
  if (choice == Choice::MainMenu) return;
  EntryStep step = EntryStep::Page;
  for (;;) {
    switch (step) {
      case EntryStep::Page:
        step = state.templateMode ? templatePage(con, work) : freeFormPage(con, work);
        break;
      case EntryStep::Keywords: step = keywordStep(con, work); break;
      case EntryStep::Values: step = valueStep(con, work); break;
      case EntryStep::Save: step = saveStep(con, state, work); break;
      case EntryStep::MainMenu: return;
      case EntryStep::PrintCard:
        // The card is printed as it stands in the file; the changes on the screen are not saved.
        con.cls();
        printCurrentCardScreen(con, state);
        return;
    }
  }
}
