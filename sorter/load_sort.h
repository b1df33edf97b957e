// The in-memory sort of a load: entries that refer to records, ordered by the records'
// keys, ties in reading order (the order the entries are given in), with O(n log n)
// comparisons at worst.
//
// Every entry carries a chunk of its record's key (8 bytes, see key_encoding.h), at
// first the leading one. A group of entries is put in order by their chunks, as
// numbers; entries whose chunks are equal form smaller groups that go on with the next
// chunk, so equal leading bytes are never compared twice. Before that, a group skips
// the key bytes that all of its records share (a file of many equal keys costs one
// pass), and a small group is sorted by comparing its records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sorter/comparators.h"
#include "sorter/key_encoding.h"
#include "sorter/workers.h"

namespace sorter {

struct LoadEntry {
  uint64_t prefix;  // a chunk of the record's key
  uint32_t offset;  // where the record starts, from the load's base
  uint32_t size;    // the record's size, and ENTRY_HAS_ZERO
};

constexpr size_t ENTRY_SIZE = sizeof(LoadEntry);
constexpr uint32_t ENTRY_HAS_ZERO = uint32_t{1} << 31;

inline LoadEntry makeEntry(const char* base, const RecordView& record, uint64_t prefix) {
  return LoadEntry{prefix, static_cast<uint32_t>(record.data - base),
                   static_cast<uint32_t>(record.size) | (record.hasZero ? ENTRY_HAS_ZERO : 0)};
}

inline RecordView viewOf(const char* base, const LoadEntry& entry) {
  return RecordView{base + entry.offset, entry.size & ~ENTRY_HAS_ZERO,
                    (entry.size & ENTRY_HAS_ZERO) != 0};
}

// What a sort did, for tests that check its cost.
struct SortCounts {
  size_t chunks = 0;       // key chunks read from records
  size_t comparisons = 0;  // comparisons of records, or of two records' shared bytes
  size_t orderings = 0;    // comparisons of chunks as numbers
};

class LoadSorter {
 public:
  LoadSorter(const KeyEncoder& encoder, const RecordComparator& comparator,
             const Workers& workers, SortCounts* counts = nullptr)
      : encoder_(encoder), comparator_(comparator), workers_(workers), counts_(counts) {}

  // Sorts `count` entries given in reading order whose prefixes hold the
  // first chunk of their keys. `scratch` has room for `count` entries.
  void sort(const char* base, LoadEntry* entries, size_t count, LoadEntry* scratch) const;

 private:
  // A large group on all threads: its chunks put in order by a sample sort, then its
  // smaller groups shared out.
  void sortShared(const char* base, LoadEntry* first, LoadEntry* last, LoadEntry* scratch,
                  size_t depth, bool chunksReady) const;
  void orderShared(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const;
  void sortGroupsShared(const char* base, LoadEntry* first, LoadEntry* last,
                        LoadEntry* scratch, size_t depth) const;
  void sortGroup(const char* base, LoadEntry* first, LoadEntry* last, LoadEntry* scratch,
                 size_t depth, bool chunksReady) const;
  // The depth of the first chunk in which the group's keys differ; allEqual when
  // they do not differ at all.
  size_t sharedDepth(const char* base, const LoadEntry* first, const LoadEntry* last,
                     size_t depth, bool& allEqual) const;
  void sortSmall(const char* base, LoadEntry* first, LoadEntry* last) const;
  void orderByPrefix(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const;
  void mergeByPrefix(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const;

  const KeyEncoder& encoder_;
  const RecordComparator& comparator_;
  const Workers& workers_;
  SortCounts* counts_;
};

}  // namespace sorter
