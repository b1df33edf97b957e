#include "sorter/comparators.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sorter {

namespace {

constexpr uint64_t LOW_BITS = 0x0101010101010101ULL;
constexpr uint64_t HIGH_BITS = 0x8080808080808080ULL;

// True when one of the eight bytes of the word is zero.
bool hasZeroByte(uint64_t word) { return ((word - LOW_BITS) & ~word & HIGH_BITS) != 0; }

constexpr std::array<unsigned char, 256> makeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return table;
}

constexpr std::array<unsigned char, 256> FOLD = makeFoldTable();

const unsigned char* bytesOf(const char* data) {
  return reinterpret_cast<const unsigned char*>(data);
}

int foldedDifference(const unsigned char* a, const unsigned char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    int difference = FOLD[a[i]] - FOLD[b[i]];
    if (difference != 0) return difference;
  }
  return 0;
}

// Two texts of which at most `lengthA` and `lengthB` bytes take part (neither holds a
// zero byte): the first difference decides, and when one is the start of the other,
// the shorter one comes first, as its end counts as a zero byte.
int compareTexts(const unsigned char* a, size_t lengthA, const unsigned char* b, size_t lengthB,
                 bool fold) {
  size_t common = std::min(lengthA, lengthB);
  int result = fold ? foldedDifference(a, b, common) : std::memcmp(a, b, common);
  if (result != 0) return result;
  if (lengthA == lengthB) return 0;
  return lengthA < lengthB ? -1 : 1;
}

}  // namespace

unsigned char foldedByte(unsigned char c) { return FOLD[c]; }

int compareField(const unsigned char* a, const unsigned char* b, size_t length) {
  size_t i = 0;
  while (i + 8 <= length) {
    uint64_t wordA;
    uint64_t wordB;
    std::memcpy(&wordA, a + i, 8);
    std::memcpy(&wordB, b + i, 8);
    if (wordA != wordB || hasZeroByte(wordA)) break;
    i += 8;
  }
  for (; i < length; ++i) {
    int difference = a[i] - b[i];
    if (difference != 0) return difference;
    if (a[i] == 0) return 0;
  }
  return 0;
}

int compareFoldedField(const unsigned char* a, const unsigned char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    int difference = FOLD[a[i]] - FOLD[b[i]];
    if (difference != 0) return difference;
    if (a[i] == 0) break;
  }
  return compareField(a, b, length);
}

RecordComparator::RecordComparator(const SortOptions& options) : keys_(options.keyTable) {
  if (options.keyKinds & KIND_FIXED) {
    kind_ = Kind::FixedKeys;
  } else if (options.keyKinds != 0) {
    kind_ = Kind::TextKeys;
  } else {
    kind_ = Kind::WholeRecord;
  }
}

// A record is short for a key when its text ends before the key's start; two short
// records tie on that key, and a short one comes first for an ascending key.
int RecordComparator::compareTextKey(const SortKey& key, const RecordView& a, size_t textA,
                                     const RecordView& b, size_t textB) const {
  bool shortA = textA < key.start;
  bool shortB = textB < key.start;
  if (shortA && shortB) return 0;
  if (shortA != shortB) return (shortA == key.ascending()) ? -1 : 1;
  const unsigned char* fieldA = bytesOf(a.data) + key.start;
  const unsigned char* fieldB = bytesOf(b.data) + key.start;
  size_t lengthA = std::min<size_t>(key.length, textA - key.start);
  size_t lengthB = std::min<size_t>(key.length, textB - key.start);
  int result = 0;
  if (key.foldCase()) result = compareTexts(fieldA, lengthA, fieldB, lengthB, true);
  if (result == 0) result = compareTexts(fieldA, lengthA, fieldB, lengthB, false);
  return key.ascending() ? result : -result;
}

// A key never reads beyond the record; a zero byte in both fields ends the comparison.
int RecordComparator::compareFixedKey(const SortKey& key, const RecordView& a,
                                      const RecordView& b) const {
  const unsigned char* fieldA = bytesOf(a.data) + key.start;
  const unsigned char* fieldB = bytesOf(b.data) + key.start;
  size_t span = std::min<size_t>({key.length, a.size - key.start, b.size - key.start});
  int result = 0;
  if (a.hasZero || b.hasZero) {
    result = key.foldCase() ? compareFoldedField(fieldA, fieldB, span)
                            : compareField(fieldA, fieldB, span);
  } else {
    if (key.foldCase()) result = foldedDifference(fieldA, fieldB, span);
    if (result == 0) result = std::memcmp(fieldA, fieldB, span);
  }
  return key.ascending() ? result : -result;
}

int RecordComparator::compare(const RecordView& a, const RecordView& b) const {
  if (kind_ == Kind::WholeRecord) {
    return compareTexts(bytesOf(a.data), textLength(a), bytesOf(b.data), textLength(b), false);
  }
  if (kind_ == Kind::FixedKeys) {
    for (const SortKey& key : keys_) {
      int result = compareFixedKey(key, a, b);
      if (result != 0) return result;
    }
    return 0;
  }
  size_t textA = textLength(a);
  size_t textB = textLength(b);
  for (const SortKey& key : keys_) {
    int result = compareTextKey(key, a, textA, b, textB);
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace sorter
