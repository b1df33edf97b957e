// How two records compare: the whole record as text, text keys with the rule for
// records too short to reach a key, or keys of fixed-length records. Each key is
// compared plain or with lower-case letters folded to capitals, ascending or
// descending. A comparison stops where the first record has a zero byte that the
// second shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sorter/sort_options.h"

namespace sorter {

// Plain comparison of at most `length` bytes: the first difference of the unsigned
// byte values, or 0 when the bytes agree up to a shared zero byte or to the end.
int compareField(const unsigned char* a, const unsigned char* b, size_t length);

// The same with the letters a to z taken as A to Z; when that finds no difference the
// plain comparison decides, so that capitals come first among words that differ only
// in case.
int compareFoldedField(const unsigned char* a, const unsigned char* b, size_t length);

class RecordComparator {
 public:
  enum class Kind { WholeRecord, TextKeys, FixedKeys };

  explicit RecordComparator(const SortOptions& options);

  // Compares two records given as their stored bytes: negative when a sorts first,
  // zero when they tie, positive when b sorts first.
  int compare(std::string_view a, std::string_view b) const;

  // A summary of the start of a record's most significant key: when the prefixes of
  // two records differ, the smaller one belongs to the record that sorts first.
  // Equal prefixes say nothing.
  uint64_t prefix(std::string_view record) const;

  Kind kind() const { return kind_; }

 private:
  int compareKey(const SortKey& key, std::string_view a, std::string_view b) const;

  Kind kind_;
  std::vector<SortKey> keys_;
};

}  // namespace sorter
