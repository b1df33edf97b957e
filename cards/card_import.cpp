// VONDRIK --import: JSON cards added after the last card of a card file, all of them or none.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "cards/card_files.h"
#include "cards/card_transfer.h"
#include "storage/file_lock.h"
#include "storage/files.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int LOC_IMPORT_WRITE = 4901;
constexpr int LOC_IMPORT_LOCK = 4902;
constexpr size_t IMPORTED_LINES = 18;  // lines 19 and 20 of a card are always blank

long lineAtByte(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

// The line on which each element of the outermost array begins, in order: the parser does not
// keep positions, so a plain scan over the text finds them (strings skipped, brackets counted).
std::vector<long> elementLines(std::string_view text) {
  std::vector<long> lines;
  long line = 1;
  int depth = 0;
  bool inString = false, escaped = false, expectElement = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (depth == 1 && expectElement) {
      lines.push_back(line);
      expectElement = false;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
      expectElement = depth == 1;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 1) {
      expectElement = true;
    }
  }
  return lines;
}

// Where a card's problems are reported.
struct CardPlace {
  long number;  // the card's place in the array, from 1
  long line;
  std::string name() const { return "card " + std::to_string(number); }
};

// The texts of one array member ("lines", "keywords", "values") in the stored form, cut to
// nothing when anything is wrong.
std::optional<std::vector<std::string>> checkedTexts(const Json& member, const std::string& name,
                                                     size_t most, int width, OverLength overLength,
                                                     const std::string& itemName,
                                                     const CardPlace& place, ImportProblems& problems) {
  std::string where = place.name() + ": \"" + name + "\"";
  if (!member.is_array()) {
    problems.add(place.line, where + " is not an array of texts");
    return std::nullopt;
  }
  if (member.size() > most) {
    problems.add(place.line, where + " has " + std::to_string(member.size()) + " entries; a card has " +
                                 std::to_string(most));
    return std::nullopt;
  }
  std::vector<std::string> texts;
  bool ok = true;
  for (size_t i = 0; i < member.size(); ++i) {
    std::string itemWhere = place.name() + ", " + itemName + " " + std::to_string(i + 1);
    if (!member[i].is_string()) {
      problems.add(place.line, itemWhere + ": not a text");
      ok = false;
      continue;
    }
    std::optional<std::string> value =
        importedValue(member[i].get_ref<const std::string&>(), width, itemWhere, place.line, problems, overLength);
    ok = ok && value.has_value();
    texts.push_back(value.value_or(""));
  }
  if (!ok) return std::nullopt;
  return texts;
}

std::optional<CardRecord> checkedCard(const Json& object, const CardPlace& place, ImportProblems& problems) {
  if (!object.is_object()) {
    problems.add(place.line, place.name() + ": not an object");
    return std::nullopt;
  }
  CardRecord card = CardRecord::blank();
  bool ok = true;
  for (const auto& [key, member] : object.items()) {
    std::optional<std::vector<std::string>> texts;
    if (key == "number") {
      if (member.is_number_unsigned()) continue;
      problems.add(place.line, place.name() + ": \"number\" is not a card number");
      ok = false;
    } else if (key == "lines") {
      texts = checkedTexts(member, key, IMPORTED_LINES, CARD_LINE_LENGTH, OverLength::Cut, "line", place, problems);
      for (size_t i = 0; texts && i < texts->size(); ++i) {
        card.cardText.replace(i * CARD_LINE_LENGTH, (*texts)[i].size(), (*texts)[i]);
      }
      ok = ok && texts;
    } else if (key == "keywords" || key == "values") {
      std::string itemName = key == "keywords" ? "keyword" : "value";
      // A text longer than its line or keyword is cut; a value (a figure of the card's formulas)
      // is refused, as cutting would change the figure.
      OverLength overLength = key == "keywords" ? OverLength::Cut : OverLength::Refuse;
      texts = checkedTexts(member, key, CARD_ITEM_COUNT, CARD_ITEM_LENGTH, overLength, itemName, place, problems);
      auto& items = key == "keywords" ? card.keywords : card.values;
      for (size_t i = 0; texts && i < texts->size(); ++i) items[i] = (*texts)[i];
      ok = ok && texts;
    } else {
      problems.add(place.line, place.name() + ": unknown member \"" + key + "\"");
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return card;
}

// The reason in a parser message, without the library's prefix and position.
std::string parseReason(const std::string& message) {
  size_t at = message.find(": ");
  return at == std::string::npos ? message : message.substr(at + 2);
}

// The reason in the message of a number the parser cannot hold, without the library's prefix.
std::string numberReason(const std::string& message) {
  size_t at = message.find("] ");
  return at == std::string::npos ? message : message.substr(at + 2);
}

// The line on which the text quoted in a parser message ('11e308') first stands; 1 when the
// message quotes nothing the text holds.
long lineOfQuotedText(std::string_view json, const std::string& message) {
  size_t open = message.find('\'');
  size_t close = message.rfind('\'');
  if (open == std::string::npos || close <= open + 1) return 1;
  size_t at = json.find(std::string_view(message).substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 1 : lineAtByte(json, at);
}

}  // namespace

void importCardsJson(CardsState& state, std::string_view given, ImportProblems& problems) {
  std::string text(given);
  if (!isUtf8(text)) {
    text = windows1252ToUtf8(text);
    problems.warn(1, "text that is not UTF-8 is read as Windows-1252");
  }
  std::string_view json = text;
  Json parsed;
  try {
    parsed = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& error) {
    problems.add(lineAtByte(json, error.byte), "not valid JSON: " + parseReason(error.what()));
    return;
  } catch (const Json::out_of_range& error) {
    // A number too large for a double ("1e999"): the parser gives no position, so the line is
    // that of the number's text.
    problems.add(lineOfQuotedText(json, error.what()), "not valid JSON: " + numberReason(error.what()));
    return;
  }
  if (!parsed.is_array()) {
    problems.add(1, "the text is not an array of cards");
    return;
  }
  std::vector<long> lines = elementLines(json);
  std::string records;
  long added = 0;
  for (size_t i = 0; i < parsed.size(); ++i) {
    CardPlace place{static_cast<long>(i + 1), i < lines.size() ? lines[i] : 1};
    std::optional<CardRecord> card = checkedCard(parsed[i], place, problems);
    if (card) records += card->toRecord();
    added += card ? 1 : 0;
  }
  if (!problems.empty()) return;
  FileLock lock;
  lockForImport(lock, cardFileName(state), state.currentCardFile, LOC_IMPORT_LOCK);
  if (fileExists(cardFileName(state))) {
    openCardFile(state);
    requireWholeRecords(state.cardFile);
    state.closeAllFiles();
  }
  appendRecordsAtomically(cardFileName(state), records, LOC_IMPORT_WRITE);
  problems.setSummary(importSummary(cardFileName(state), countOf(added, "card", "cards") + " added", problems));
}
