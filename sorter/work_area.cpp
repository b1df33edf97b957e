#include "sorter/work_area.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "sorter/sort_abort.h"

namespace sorter {

namespace {

const char* const MSG_ALLOCATION = "Buffer allocation error\n";
const char* const MSG_TOO_SMALL = "Work area too small for one record\n";
constexpr uintptr_t HUGE_PAGE = uintptr_t{1} << 21;
// A failed allocation is tried again with half the size, down to this.
constexpr size_t SMALLEST_FALLBACK = size_t{64} << 10;

}  // namespace

WorkArea::WorkArea(size_t size, const SortOptions& options)
    : maxRecord_(options.maxRecord), textRecords_(options.textRecords()) {
  size = std::min<uint64_t>(size, LARGEST_WORK_AREA) / ENTRY_SIZE * ENTRY_SIZE;
  if (size <= maxRecord_ + ENTRY_SIZE) abortSort(MSG_TOO_SMALL);
  area_ = static_cast<char*>(std::malloc(size));
  // Under a memory limit the size chosen may not be had: a smaller area only means
  // more runs.
  while (area_ == nullptr) {
    size_t half = size / 2 / ENTRY_SIZE * ENTRY_SIZE;
    if (half < SMALLEST_FALLBACK || half <= maxRecord_ + ENTRY_SIZE) abortSort(MSG_ALLOCATION);
    size = half;
    area_ = static_cast<char*>(std::malloc(size));
  }
  // Large pages make filling a big area much cheaper; a hint the system may ignore.
  uintptr_t pageStart = (reinterpret_cast<uintptr_t>(area_) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  if (pageStart + HUGE_PAGE <= reinterpret_cast<uintptr_t>(area_) + size) {
    ::madvise(reinterpret_cast<void*>(pageStart),
              reinterpret_cast<uintptr_t>(area_) + size - pageStart, MADV_HUGEPAGE);
  }
  size_ = size;
  entries_ = reinterpret_cast<LoadEntry*>(area_ + size_);
}

WorkArea::~WorkArea() { std::free(area_); }

size_t WorkArea::gap() const { return reinterpret_cast<char*>(entries_) - (area_ + recordEnd_); }

bool WorkArea::place(std::string_view record, const RecordComparator& comparator) {
  size_t stored = record.size() + (textRecords_ ? 1 : 0);
  if (stored + ENTRY_SIZE > gap()) return false;
  char* destination = area_ + recordEnd_;
  std::memcpy(destination, record.data(), record.size());
  if (textRecords_) destination[record.size()] = '\0';
  std::string_view storedRecord(destination, stored);
  --entries_;
  *entries_ = LoadEntry{comparator.prefix(storedRecord), static_cast<uint32_t>(recordEnd_),
                        static_cast<uint32_t>(stored)};
  recordEnd_ += stored;
  ++count_;
  largestRecord_ = std::max(largestRecord_, stored);
  return true;
}

bool WorkArea::load(RecordReader& reader, const RecordComparator& comparator) {
  recordEnd_ = 0;
  count_ = 0;
  entries_ = reinterpret_cast<LoadEntry*>(area_ + size_);
  if (hasCarried_) {
    if (!place(carried_, comparator)) abortSort(MSG_TOO_SMALL);
    hasCarried_ = false;
  }
  // The load is full when the gap could not take one more record of the largest
  // regular size together with its entry.
  while (gap() > maxRecord_ + ENTRY_SIZE) {
    std::string_view record;
    if (!reader.next(record)) return false;
    if (!place(record, comparator)) {
      carried_.assign(record);
      hasCarried_ = true;
      return true;
    }
  }
  return true;
}

void WorkArea::sort(const RecordComparator& comparator) {
  sortEntries(entries_, entries_ + count_, [&](const LoadEntry& x, const LoadEntry& y) {
    return comparator.compare(recordOf(x), recordOf(y));
  });
}

}  // namespace sorter
