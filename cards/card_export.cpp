// VONDRIK --export: the cards of a card file as JSON.
#include <nlohmann/json.hpp>

#include "cards/card_files.h"
#include "cards/card_transfer.h"
#include "storage/files.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int EXPORTED_LINES = 18;  // lines 19 and 20 of a card are always blank

Json textsOf(const std::array<std::string, CARD_ITEM_COUNT>& items) {
  Json texts = Json::array();
  for (const std::string& item : items) texts.push_back(exportedValue(item));
  return texts;
}

Json cardJson(long number, const CardRecord& card) {
  Json lines = Json::array();
  for (int k = 0; k < EXPORTED_LINES; ++k) {
    lines.push_back(exportedValue(std::string_view(card.cardText).substr(k * CARD_LINE_LENGTH, CARD_LINE_LENGTH)));
  }
  Json object;
  object["number"] = number;
  object["lines"] = lines;
  object["keywords"] = textsOf(card.keywords);
  object["values"] = textsOf(card.values);
  return object;
}

}  // namespace

std::string exportCardsJson(CardsState& state) {
  // Opening a card file creates it; an export must not leave an empty one behind.
  if (!fileExists(cardFileName(state))) throw CommandLineError(cardFileName(state) + " not found");
  openCardFile(state, RecordAccess::ReadOnly);
  requireWholeRecords(state.cardFile);
  Json cards = Json::array();
  for (long n = 1; n <= state.cardCount; ++n) cards.push_back(cardJson(n, readCard(state, n)));
  state.closeAllFiles();
  return cards.dump(2) + "\n";
}
