#include "sorter/work_area.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sorter/sort_abort.h"

namespace sorter {

namespace {

const char* const MSG_ALLOCATION = "Buffer allocation error\n";
const char* const MSG_TOO_SMALL = "Work area too small for one record\n";
// A failed allocation is tried again with half the size, down to this.
constexpr size_t SMALLEST_FALLBACK = size_t{64} << 10;

}  // namespace

WorkArea::WorkArea(size_t size, const SortOptions& options) : maxRecord_(options.maxRecord) {
  size = std::min<uint64_t>(size, LARGEST_WORK_AREA) / ENTRY_SIZE * ENTRY_SIZE;
  if (size <= maxRecord_ + RECORD_OVERHEAD) abortSort(MSG_TOO_SMALL);
  area_ = static_cast<char*>(std::malloc(size));
  // Under a memory limit the size chosen may not be had: a smaller area only means
  // more runs.
  while (area_ == nullptr) {
    size_t half = size / 2 / ENTRY_SIZE * ENTRY_SIZE;
    if (half < SMALLEST_FALLBACK || half <= maxRecord_ + RECORD_OVERHEAD) {
      abortSort(MSG_ALLOCATION);
    }
    size = half;
    area_ = static_cast<char*>(std::malloc(size));
  }
  size_ = size;
  entries_ = reinterpret_cast<LoadEntry*>(area_ + size_);
}

WorkArea::~WorkArea() { std::free(area_); }

size_t WorkArea::gap() const { return reinterpret_cast<char*>(entries_) - (area_ + recordEnd_); }

bool WorkArea::place(std::string_view record, bool hasZero, const KeyEncoder& encoder) {
  // The gap keeps room for the scratch entries of the records placed so far.
  size_t scratch = count_ * ENTRY_SIZE;
  if (record.size() + RECORD_OVERHEAD + scratch > gap()) return false;
  char* destination = area_ + recordEnd_;
  std::memcpy(destination, record.data(), record.size());
  RecordView stored{destination, record.size(), hasZero};
  --entries_;
  *entries_ = makeEntry(area_, stored, encoder.chunk(stored, 0));
  recordEnd_ += record.size();
  ++count_;
  largestRecord_ = std::max(largestRecord_, record.size());
  return true;
}

bool WorkArea::load(RecordReader& reader, const KeyEncoder& encoder) {
  recordEnd_ = 0;
  count_ = 0;
  entries_ = reinterpret_cast<LoadEntry*>(area_ + size_);
  inReadingOrder_ = false;
  if (hasCarried_) {
    if (!place(carried_, carriedHasZero_, encoder)) abortSort(MSG_TOO_SMALL);
    hasCarried_ = false;
  }
  // The load is full when the gap could not take one more record of the largest
  // regular size together with its entries.
  while (gap() - count_ * ENTRY_SIZE > maxRecord_ + RECORD_OVERHEAD) {
    std::string_view record;
    if (!reader.next(record)) return false;
    bool hasZero = reader.holdsZero(record);
    if (!place(record, hasZero, encoder)) {
      carried_.assign(record);
      carriedHasZero_ = hasZero;
      hasCarried_ = true;
      return true;
    }
  }
  return true;
}

void WorkArea::sort(const LoadSorter& sorter) {
  // The entries grew downwards: the lowest is the last record read.
  std::reverse(entries_, entries_ + count_);
  // Every record kept room for one entry in the gap: the scratch space lies just below
  // the entries, aligned like them.
  LoadEntry* scratch = entries_ - count_;
  sorter.sort(area_, entries_, count_, scratch);
}

}  // namespace sorter
