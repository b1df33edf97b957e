// The work area: one block of memory that holds a load of records. The records are
// laid down from the low end in reading order and stay where they were read; their
// entries (a reference plus a summary of the key) grow down from the high end and are
// the only thing the sort moves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sorter/comparators.h"
#include "sorter/record_readers.h"
#include "sorter/sort_options.h"

namespace sorter {

struct LoadEntry {
  uint64_t prefix;  // RecordComparator::prefix of the record
  uint32_t offset;  // where the stored record starts in the area
  uint32_t size;    // its stored size
};

constexpr size_t ENTRY_SIZE = sizeof(LoadEntry);
// Entries hold 32-bit offsets, so a work area stays below 4 GiB.
constexpr uint64_t LARGEST_WORK_AREA = 0xFFFFFFF0ULL;

// Sorts entries by their records; records that tie keep their reading order, which is
// the order of their offsets. The worst case is O(n log n) comparisons.
template <typename CompareRecords>
void sortEntries(LoadEntry* first, LoadEntry* last, CompareRecords compareRecords) {
  std::sort(first, last, [&](const LoadEntry& x, const LoadEntry& y) {
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    int result = compareRecords(x, y);
    if (result != 0) return result < 0;
    return x.offset < y.offset;
  });
}

class WorkArea {
 public:
  // Allocates the area, or as much of it as can be had (halving the size after each
  // failure down to 64 KiB); aborts the sort when even that fails or the area cannot
  // hold a record of the largest regular size.
  WorkArea(size_t size, const SortOptions& options);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // Starts a new load and reads records until the area is full or the input ends.
  // Returns false when the end of the input was met.
  bool load(RecordReader& reader, const RecordComparator& comparator);
  void sort(const RecordComparator& comparator);

  size_t count() const { return count_; }
  // The i-th record in entry order (sorted order once sort() has run), as stored bytes.
  std::string_view record(size_t i) const { return recordOf(entries_[i]); }
  size_t size() const { return size_; }
  // The largest stored record seen in any load so far.
  size_t largestRecord() const { return largestRecord_; }

 private:
  size_t gap() const;
  bool place(std::string_view record, const RecordComparator& comparator);
  std::string_view recordOf(const LoadEntry& entry) const {
    return std::string_view(area_ + entry.offset, entry.size);
  }

  char* area_ = nullptr;
  size_t size_ = 0;
  size_t maxRecord_;
  bool textRecords_;
  size_t recordEnd_ = 0;
  LoadEntry* entries_ = nullptr;  // the lowest entry
  size_t count_ = 0;
  size_t largestRecord_ = 0;
  std::string carried_;  // a record read when the load had no room left for it
  bool hasCarried_ = false;
};

}  // namespace sorter
