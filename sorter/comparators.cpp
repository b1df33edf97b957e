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

// Up to `width` bytes of a field as a big-endian number, folded if asked; the bytes
// after a zero byte and beyond `count` are taken as zero, as the field comparison
// ignores them.
uint64_t packField(const unsigned char* bytes, size_t count, bool fold, int width) {
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    unsigned char c = static_cast<size_t>(i) < count ? bytes[i] : 0;
    if (fold) c = FOLD[c];
    value = (value << 8) | c;
    if (c == 0) return value << (8 * (width - i - 1));
  }
  return value;
}

const unsigned char* bytesOf(std::string_view record) {
  return reinterpret_cast<const unsigned char*>(record.data());
}

// A text record is short for a key when its text (up to its first zero byte) ends
// before the key's start.
bool isShort(std::string_view record, size_t start) {
  size_t span = std::min(start, record.size());
  return std::memchr(record.data(), 0, span) != nullptr || record.size() <= start;
}

size_t fieldSpan(const SortKey& key, std::string_view a, std::string_view b) {
  return std::min<size_t>({key.length, a.size() - key.start, b.size() - key.start});
}

}  // namespace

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

int RecordComparator::compareKey(const SortKey& key, std::string_view a,
                                 std::string_view b) const {
  if (kind_ == Kind::TextKeys) {
    bool shortA = isShort(a, key.start);
    bool shortB = isShort(b, key.start);
    if (shortA && shortB) return 0;
    if (shortA != shortB) return (shortA == key.ascending()) ? -1 : 1;
  }
  const unsigned char* fieldA = bytesOf(a) + key.start;
  const unsigned char* fieldB = bytesOf(b) + key.start;
  size_t span = fieldSpan(key, a, b);
  int result = key.foldCase() ? compareFoldedField(fieldA, fieldB, span)
                              : compareField(fieldA, fieldB, span);
  return key.ascending() ? result : -result;
}

int RecordComparator::compare(std::string_view a, std::string_view b) const {
  if (kind_ == Kind::WholeRecord) {
    return compareField(bytesOf(a), bytesOf(b), std::min(a.size(), b.size()));
  }
  for (const SortKey& key : keys_) {
    int result = compareKey(key, a, b);
    if (result != 0) return result;
  }
  return 0;
}

uint64_t RecordComparator::prefix(std::string_view record) const {
  const unsigned char* bytes = bytesOf(record);
  if (kind_ == Kind::WholeRecord) return packField(bytes, record.size(), false, 8);
  const SortKey& key = keys_.front();
  uint64_t value = 0;
  if (kind_ == Kind::FixedKeys) {
    size_t span = std::min<size_t>(key.length, record.size() - key.start);
    value = packField(bytes + key.start, span, key.foldCase(), 8);
  } else if (!isShort(record, key.start)) {
    size_t span = std::min<size_t>(key.length, record.size() - key.start);
    value = (uint64_t{1} << 56) | packField(bytes + key.start, span, key.foldCase(), 7);
  }
  return key.ascending() ? value : ~value;
}

}  // namespace sorter
