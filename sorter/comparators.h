// How two records compare: the whole record as text, text keys with the rule for
// records too short to reach a key, or keys of fixed-length records. Each key is
// compared plain or with lower-case letters folded to capitals, ascending or
// descending. A text ends at its first zero byte, and a key field of a fixed-length
// record at a zero byte that both records share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "sorter/sort_options.h"

namespace sorter {

// A record as it is compared: its bytes (a text record without any terminating zero
// byte; its line feeds are part of it) and whether one of them is a zero byte. Most
// records hold none, and their fields compare with memcmp.
struct RecordView {
  const char* data = nullptr;
  size_t size = 0;
  bool hasZero = false;
};

inline RecordView viewOf(std::string_view bytes) {
  return RecordView{bytes.data(), bytes.size(),
                    std::memchr(bytes.data(), 0, bytes.size()) != nullptr};
}

// Plain comparison of at most `length` bytes: the first difference of the unsigned
// byte values, or 0 when the bytes agree up to a shared zero byte or to the end.
int compareField(const unsigned char* a, const unsigned char* b, size_t length);

// The same with the letters a to z taken as A to Z; when that finds no difference the
// plain comparison decides, so that capitals come first among words that differ only
// in case.
int compareFoldedField(const unsigned char* a, const unsigned char* b, size_t length);

// The letter a to z as its capital; every other byte unchanged.
unsigned char foldedByte(unsigned char c);

class RecordComparator {
 public:
  enum class Kind { WholeRecord, TextKeys, FixedKeys };

  explicit RecordComparator(const SortOptions& options);

  // Compares two records: negative when a sorts first, zero when they tie, positive
  // when b sorts first.
  int compare(const RecordView& a, const RecordView& b) const;
  int compare(std::string_view a, std::string_view b) const {
    return compare(viewOf(a), viewOf(b));
  }

  Kind kind() const { return kind_; }
  const std::vector<SortKey>& keys() const { return keys_; }

 private:
  int compareTextKey(const SortKey& key, const RecordView& a, size_t textA, const RecordView& b,
                     size_t textB) const;
  int compareFixedKey(const SortKey& key, const RecordView& a, const RecordView& b) const;

  Kind kind_;
  std::vector<SortKey> keys_;
};

// The length of a record's text: up to its first zero byte.
inline size_t textLength(const RecordView& record) {
  if (!record.hasZero) return record.size;
  return static_cast<const char*>(std::memchr(record.data, 0, record.size)) - record.data;
}

}  // namespace sorter
