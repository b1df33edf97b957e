#include "sorter/key_encoding.h"

#include <algorithm>
#include <cstring>

namespace sorter {

namespace {

const unsigned char* bytesOf(const char* data) {
  return reinterpret_cast<const unsigned char*>(data);
}

// Up to eight bytes as the high bytes of a big-endian number, zeros after them.
uint64_t loadHigh(const unsigned char* bytes, size_t count) {
  if (count >= 8) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return __builtin_bswap64(word);
  }
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= uint64_t{bytes[i]} << (56 - 8 * i);
  return value;
}

// The position of the first byte in which two byte strings differ, or `length`.
size_t firstDifference(const unsigned char* a, const unsigned char* b, size_t length) {
  size_t i = 0;
  while (i + 8 <= length) {
    uint64_t wordA;
    uint64_t wordB;
    std::memcpy(&wordA, a + i, 8);
    std::memcpy(&wordB, b + i, 8);
    if (wordA != wordB) return i + __builtin_ctzll(wordA ^ wordB) / 8;
    i += 8;
  }
  while (i < length && a[i] == b[i]) ++i;
  return i;
}

// Collects the key bytes from one position on, eight of them at most, while the
// parts of a key are handed to it in order.
class ChunkBuilder {
 public:
  explicit ChunkBuilder(size_t from) : from_(from) {}

  void add(const unsigned char* bytes, size_t count, bool fold, bool invert) {
    if (position_ + count <= from_ || full()) {
      position_ += count;
      return;
    }
    size_t skip = from_ > position_ ? from_ - position_ : 0;
    for (size_t i = skip; i < count && filled_ < 8; ++i) {
      unsigned char c = fold ? foldedByte(bytes[i]) : bytes[i];
      value_ |= uint64_t{static_cast<unsigned char>(invert ? ~c : c)} << (56 - 8 * filled_);
      ++filled_;
    }
    position_ += count;
  }
  void add(unsigned char byte, bool invert) { add(&byte, 1, false, invert); }

  bool full() const { return filled_ == 8; }
  // The key goes on past the eight bytes wanted.
  bool beyond() const { return position_ > from_ + 8; }
  uint64_t value() const { return value_; }

 private:
  size_t from_;
  size_t position_ = 0;
  size_t filled_ = 0;
  uint64_t value_ = 0;
};

// The field of a key in a record: where it starts, how many bytes take part, and
// whether it ends before its length (then a zero byte follows it in the key).
struct Field {
  const unsigned char* bytes;
  size_t length;
  bool endsEarly;
};

Field fixedField(const SortKey& key, const RecordView& record) {
  const unsigned char* bytes = bytesOf(record.data) + key.start;
  size_t span = std::min<size_t>(key.length, record.size - key.start);
  if (record.hasZero) {
    const void* zero = std::memchr(bytes, 0, span);
    if (zero != nullptr) {
      size_t length = static_cast<const unsigned char*>(zero) - bytes;
      return Field{bytes, length, true};
    }
  }
  return Field{bytes, span, false};
}

Field textField(const SortKey& key, const RecordView& record, size_t text) {
  size_t available = text - key.start;
  size_t length = std::min<size_t>(key.length, available);
  return Field{bytesOf(record.data) + key.start, length, length < key.length};
}

}  // namespace

KeyEncoder::KeyEncoder(const SortOptions& options)
    : kind_(RecordComparator(options).kind()), keys_(options.keyTable) {
  if (kind_ == RecordComparator::Kind::WholeRecord) {
    shape_ = Shape::WholeText;
  } else if (kind_ == RecordComparator::Kind::FixedKeys && keys_.size() == 1 &&
             !keys_.front().foldCase()) {
    shape_ = Shape::OnePlainField;
  } else {
    shape_ = Shape::General;
  }
}

uint64_t KeyEncoder::chunk(const RecordView& record, size_t depth, bool& ended) const {
  size_t from = 8 * depth;
  if (shape_ == Shape::WholeText) {
    size_t text = textLength(record);
    ended = text + 1 <= from + 8;
    if (from >= text) return 0;
    return loadHigh(bytesOf(record.data) + from, std::min<size_t>(8, text - from));
  }
  if (shape_ == Shape::OnePlainField) {
    const SortKey& key = keys_.front();
    Field field = fixedField(key, record);
    size_t keyLength = field.length + (field.endsEarly ? 1 : 0);
    ended = keyLength <= from + 8;
    uint64_t value = 0;
    if (from < field.length) {
      value = loadHigh(field.bytes + from, std::min<size_t>(8, field.length - from));
    }
    return key.ascending() ? value : ~value;
  }
  return generalChunk(record, from, ended);
}

uint64_t KeyEncoder::generalChunk(const RecordView& record, size_t from, bool& ended) const {
  ChunkBuilder builder(from);
  bool text = kind_ != RecordComparator::Kind::FixedKeys;
  size_t textEnd = text ? textLength(record) : record.size;
  const unsigned char zero = 0;
  for (const SortKey& key : keys_) {
    bool invert = !key.ascending();
    Field field{nullptr, 0, false};
    if (text) {
      bool isShort = textEnd < key.start;
      builder.add(isShort ? 0 : 1, invert);
      if (isShort) continue;
      field = textField(key, record, textEnd);
    } else {
      field = fixedField(key, record);
    }
    for (bool fold : {true, false}) {
      if (fold && !key.foldCase()) continue;
      builder.add(field.bytes, field.length, fold, invert);
      if (field.endsEarly) builder.add(&zero, 1, false, invert);
    }
    if (builder.beyond()) break;
  }
  ended = !builder.beyond();
  return builder.value();
}

size_t KeyEncoder::sharedBytes(const RecordView& a, const RecordView& b, size_t limit) const {
  if (shape_ == Shape::WholeText) {
    size_t textA = textLength(a);
    size_t textB = textLength(b);
    size_t common = std::min({textA, textB, limit});
    size_t shared = firstDifference(bytesOf(a.data), bytesOf(b.data), common);
    if (shared < common || common == limit) return shared;
    return textA == textB ? EQUAL : shared;
  }
  if (shape_ == Shape::OnePlainField && !a.hasZero && !b.hasZero) {
    Field fieldA = fixedField(keys_.front(), a);
    Field fieldB = fixedField(keys_.front(), b);
    size_t common = std::min(fieldA.length, limit);
    size_t shared = firstDifference(fieldA.bytes, fieldB.bytes, common);
    if (shared < common || common == limit) return shared;
    return EQUAL;
  }
  for (size_t depth = 0; 8 * depth < limit; ++depth) {
    bool endedA = false;
    bool endedB = false;
    uint64_t chunkA = chunk(a, depth, endedA);
    uint64_t chunkB = chunk(b, depth, endedB);
    if (chunkA != chunkB) {
      return std::min(limit, 8 * depth + __builtin_clzll(chunkA ^ chunkB) / 8);
    }
    if (endedA) return EQUAL;
  }
  return limit;
}

}  // namespace sorter
