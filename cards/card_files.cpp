#include "cards/card_files.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "console/file_screens.h"

namespace {

constexpr int LOC_OPEN_CARD_FILE = 4101;
constexpr int LOC_WRITE_CARD = 4102;
constexpr int LOC_READ_TEMPLATE = 4103;
constexpr int LOC_WRITE_TEMPLATE = 4104;
constexpr int LOC_COPY_CARDS = 4501;
constexpr const char* COPY_FILE = "TEMPFILE";

std::string fitted(std::string_view text, int width) {
  std::string out(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(width))));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string itemAt(std::string_view record, int offset, int k) {
  return std::string(record.substr(static_cast<size_t>(offset + CARD_ITEM_LENGTH * (k - 1)),
                                   CARD_ITEM_LENGTH));
}

}  // namespace

void CardsState::closeAllFiles() {
  cardFile.close();
  report.file.close();
}

CardRecord CardRecord::blank() { return fromRecord(""); }

CardRecord CardRecord::fromRecord(std::string_view record) {
  std::string bytes = fitted(record, CARD_RECORD_LENGTH);
  CardRecord card;
  card.cardText = bytes.substr(0, CARD_TEXT_LENGTH);
  for (int k = 1; k <= CARD_ITEM_COUNT; ++k) {
    card.keywords[k - 1] = itemAt(bytes, KEYWORDS_OFFSET, k);
    card.values[k - 1] = itemAt(bytes, VALUES_OFFSET, k);
  }
  card.reserved = bytes.substr(RESERVED_OFFSET, RESERVED_LENGTH);
  return card;
}

std::string CardRecord::toRecord() const {
  std::string record = fitted(cardText, CARD_TEXT_LENGTH);
  for (const std::string& keyword : keywords) record += fitted(keyword, CARD_ITEM_LENGTH);
  for (const std::string& value : values) record += fitted(value, CARD_ITEM_LENGTH);
  record += fitted(reserved, RESERVED_LENGTH);
  return record;
}

long cardNumberOf(std::string_view typed) {
  double value = std::trunc(numberValue(typed));
  // The masks hold six digits at most; anything larger is no card number either.
  if (!(value > -1e9 && value < 1e9)) return 0;
  return static_cast<long>(value);
}

std::string cardFileName(const CardsState& state) { return state.currentCardFile + ".VDK"; }
std::string templateFileName(const CardsState& state) { return state.currentCardFile + ".TEM"; }

void openCardFile(CardsState& state, RecordAccess access) {
  state.cardFile.open(cardFileName(state), CARD_RECORD_LENGTH, LOC_OPEN_CARD_FILE, access);
  state.cardCount = state.cardFile.recordCount();
}

CardRecord readCard(CardsState& state, long n) {
  if (n > state.cardCount) return CardRecord::blank();
  return CardRecord::fromRecord(state.cardFile.read(n));
}

void writeCard(CardsState& state, long n, const CardRecord& card) {
  RecordFile& file = state.cardFile;
  int64_t oldSize = file.size();
  try {
    if (n > state.cardCount + 1) {
      std::string blankCard = CardRecord::blank().toRecord();
      for (long gap = state.cardCount + 1; gap < n; ++gap) file.write(gap, blankCard);
    }
    file.write(n, card.toRecord());
    file.sync();
  } catch (const RuntimeError& error) {
    // A new card that did not fit leaves no part of itself behind (a write that failed half-way
    // has not changed the recorded size, so the file is always cut back).
    file.truncate(oldSize);
    // The file reports at the place that opened it; the report names the saving instead.
    throw RuntimeError(error.errorNumber(), LOC_WRITE_CARD, error.detail());
  }
  state.cardCount = std::max(state.cardCount, n);
}

bool templateExists(const CardsState& state) { return canOpenForReading(templateFileName(state)); }

std::string readTemplate(const CardsState& state) {
  if (!fileExists(templateFileName(state))) return std::string(TEMPLATE_LENGTH, ' ');
  return fitted(readFileHead(templateFileName(state), TEMPLATE_LENGTH, LOC_READ_TEMPLATE),
                TEMPLATE_LENGTH);
}

void writeTemplate(const CardsState& state, std::string_view form) {
  AtomicFileWriter writer(templateFileName(state) + ".new", templateFileName(state),
                          LOC_WRITE_TEMPLATE);
  writer.write(fitted(form, TEMPLATE_LENGTH));
  writer.commit();
}

void removeCard(Console& con, CardsState& state, long n) {
  state.closeAllFiles();
  RecordRewrite rewrite;
  rewrite.path = cardFileName(state);
  rewrite.oldLength = CARD_RECORD_LENGTH;
  rewrite.newLength = CARD_RECORD_LENGTH;
  rewrite.workFile = COPY_FILE;
  rewrite.location = LOC_COPY_CARDS;
  rewrite.keepRecordNumber = [n](long i) { return i != n; };
  rewrite.incompleteRecordAsItStands = true;
  rewrite.lockWorkFile = true;  // every card file of the folder is copied through "TEMPFILE"
  rewriteRecordFile(con, rewrite);
}
