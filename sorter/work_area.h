// The work area: one block of memory that holds a load of records read from a stream.
// The records are laid down from the low end in reading order and stay where they were
// read; their entries (a reference plus a chunk of the key) grow down from the high
// end, and each record keeps room for one more entry in the gap between them, which
// the sort uses as its scratch space.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sorter/key_encoding.h"
#include "sorter/load_sort.h"
#include "sorter/record_readers.h"
#include "sorter/sort_options.h"

namespace sorter {

// What each record costs in a load besides its bytes: its entry and its room in the
// sort's scratch space.
constexpr size_t RECORD_OVERHEAD = 2 * ENTRY_SIZE;
// Entries hold 32-bit offsets, so a work area stays below 4 GiB.
constexpr uint64_t LARGEST_WORK_AREA = 0xFFFFFFF0ULL;

// A sorted or unsorted load: its entries and the base their offsets count from.
struct Load {
  const char* base = nullptr;
  LoadEntry* entries = nullptr;
  size_t count = 0;

  RecordView record(size_t i) const { return viewOf(base, entries[i]); }
};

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
  bool load(RecordReader& reader, const KeyEncoder& encoder);
  void sort(const LoadSorter& sorter);

  // The load, its entries in reading order until sort() has put them in sorted order.
  Load current() const { return Load{area_, entries_, count_}; }
  size_t count() const { return count_; }
  RecordView record(size_t i) const { return viewOf(area_, entries_[i]); }
  size_t size() const { return size_; }
  // The largest record seen in any load so far.
  size_t largestRecord() const { return largestRecord_; }

 private:
  size_t gap() const;
  bool place(std::string_view record, bool hasZero, const KeyEncoder& encoder);

  char* area_ = nullptr;
  size_t size_ = 0;
  size_t maxRecord_;
  size_t recordEnd_ = 0;
  LoadEntry* entries_ = nullptr;  // the lowest entry
  size_t count_ = 0;
  bool inReadingOrder_ = false;
  size_t largestRecord_ = 0;
  std::string carried_;  // a record read when the load had no room left for it
  bool carriedHasZero_ = false;
  bool hasCarried_ = false;
};

}  // namespace sorter
