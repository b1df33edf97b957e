// The sort key of a record as one string of bytes that orders records the way the
// comparator does when compared byte by byte (unsigned, a shorter string first when it
// is the start of a longer one). The in-memory sort reads it 8 bytes at a time, so
// that records whose keys share a long start are not compared from the first byte
// again and again.
//
// Each key of the table adds, in table order:
//   - text keys only: one byte, 0 when the record's text ends before the key's start
//     (the key then adds nothing more), 1 otherwise;
//   - its field: the bytes from the key's start, at most its length, up to the end of
//     the text (text records) or the first zero byte, followed by a zero byte when the
//     field ended before its length; a folded key adds its field folded, then plain;
//   - every byte inverted for a descending key.
// The whole-record comparison is the text followed by a zero byte. Two such strings
// are never one the start of the other unless they are equal, so the zero bytes that
// fill a chunk after the end of a key decide nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/sort_options.h"

namespace sorter {

class KeyEncoder {
 public:
  explicit KeyEncoder(const SortOptions& options);

  // Bytes 8 x depth to 8 x depth + 7 of the record's key as a big-endian number (zero
  // bytes after the key's end). `ended` tells whether the key ends within them.
  uint64_t chunk(const RecordView& record, size_t depth, bool& ended) const;
  uint64_t chunk(const RecordView& record, size_t depth) const {
    bool ended = false;
    return chunk(record, depth, ended);
  }

  // How many leading key bytes two records share (a number above the key's length
  // when the keys are equal), counted only as far as `limit`.
  size_t sharedBytes(const RecordView& a, const RecordView& b, size_t limit) const;

  // The number that sharedBytes gives for equal keys.
  static constexpr size_t EQUAL = ~size_t{0};

 private:
  enum class Shape { WholeText, OnePlainField, General };

  uint64_t generalChunk(const RecordView& record, size_t from, bool& ended) const;

  RecordComparator::Kind kind_;
  std::vector<SortKey> keys_;
  Shape shape_;
};

}  // namespace sorter
