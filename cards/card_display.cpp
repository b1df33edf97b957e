#include "cards/card_display.h"

#include "console/screen_routines.h"

namespace {

constexpr int FOUND_KEYWORDS_ROW = 21;
constexpr int FOUND_VALUES_ROW = 23;
constexpr const char* FOUND_CARD_PROMPT = " Press C to continue, S to stop ";

}  // namespace

void useScreenColours(Console& con, int screenFg, int screenBg, int fieldFg, int fieldBg) {
  if (!con.colors.colorMonitor) return;
  con.colors = ColorScheme{screenFg, screenBg, fieldFg, fieldBg, true};
  con.screenColors();
}

int cardItemColumn(int k) { return k <= 5 ? 16 * k - 15 : 16 * k - 95; }

void showCardItems(Console& con, const std::array<std::string, CARD_ITEM_COUNT>& items, int row) {
  for (int k = 1; k <= CARD_ITEM_COUNT; ++k) {
    con.printAt(k <= 5 ? row : row + 1, cardItemColumn(k), items[k - 1]);
  }
}

void showCardText(Console& con, const std::string& text) {
  con.locate(1, 1);
  con.print(text);
}

FoundCardAnswer showFoundCard(Console& con, const CardRecord& card, long n) {
  con.cls();
  showCardText(con, card.cardText);
  showCardItems(con, card.keywords, FOUND_KEYWORDS_ROW);
  showCardItems(con, card.values, FOUND_VALUES_ROW);
  centerText(con, 25, FOUND_CARD_PROMPT);
  con.locate(25, 1);
  con.print("Card #");
  printNumber(con, static_cast<double>(n));
  return getCommandKey(con) == "S" ? FoundCardAnswer::Stop : FoundCardAnswer::Continue;
}
