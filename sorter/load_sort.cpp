#include "sorter/load_sort.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace sorter {

namespace {

// Groups up to this size are sorted by comparing their records.
constexpr size_t SMALL_GROUP = 12;
// Groups up to this size are put in order by their chunks with a merge sort; larger
// ones are first distributed by the highest byte in which their chunks differ. Both
// keep the order of entries with equal chunks (which need not be the order of their
// offsets: a copied line lies after the file's pages).
constexpr size_t RADIX_GROUP = 2048;
// Groups from this size are shared out among the threads.
constexpr size_t SHARED_GROUP = size_t{1} << 18;
// Pieces per thread when work is shared out, so that uneven pieces even out.
constexpr size_t PIECES_PER_THREAD = 4;

bool prefixBefore(const LoadEntry& x, const LoadEntry& y) { return x.prefix < y.prefix; }

// An entry with its place in the group: the order of (chunk, place) has no ties, and
// keeps the group's order where chunks are equal.
struct Placed {
  uint64_t prefix;
  size_t place;
  bool operator<(const Placed& other) const {
    return prefix != other.prefix ? prefix < other.prefix : place < other.place;
  }
};

}  // namespace

void LoadSorter::sort(const char* base, LoadEntry* entries, size_t count,
                      LoadEntry* scratch) const {
  if (workers_.threads() > 1 && counts_ == nullptr && count >= SHARED_GROUP) {
    return sortShared(base, entries, entries + count, scratch, 0, true);
  }
  sortGroup(base, entries, entries + count, scratch, 0, true);
}

void LoadSorter::sortShared(const char* base, LoadEntry* first, LoadEntry* last,
                            LoadEntry* scratch, size_t depth, bool chunksReady) const {
  size_t count = last - first;
  size_t parts = workers_.threads() * PIECES_PER_THREAD;
  auto pieceStart = [&](size_t part) { return first + part * count / parts; };
  // The key bytes the whole group shares, found piece by piece.
  size_t worthwhile = 8 * (depth + 1);
  RecordView leader = viewOf(base, *first);
  std::vector<size_t> shared(parts, KeyEncoder::EQUAL);
  workers_.forEach(parts, [&](size_t part) {
    size_t least = KeyEncoder::EQUAL;
    for (const LoadEntry* entry = std::max(pieceStart(part), first + 1);
         entry < pieceStart(part + 1) && least >= worthwhile; ++entry) {
      size_t limit = least == KeyEncoder::EQUAL ? KeyEncoder::EQUAL - 1 : least;
      least = std::min(least, encoder_.sharedBytes(leader, viewOf(base, *entry), limit));
    }
    shared[part] = least;
  });
  size_t least = *std::min_element(shared.begin(), shared.end());
  if (least == KeyEncoder::EQUAL) return;
  if (least >= worthwhile) {
    depth = least / 8;
    chunksReady = false;
  }
  if (!chunksReady) {
    workers_.forEach(parts, [&](size_t part) {
      for (LoadEntry* entry = pieceStart(part); entry != pieceStart(part + 1); ++entry) {
        entry->prefix = encoder_.chunk(viewOf(base, *entry), depth);
      }
    });
  }
  orderShared(first, last, scratch);
  sortGroupsShared(base, first, last, scratch, depth);
}

void LoadSorter::orderShared(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const {
  size_t count = last - first;
  if (std::is_sorted(first, last, prefixBefore)) return;
  // Splitters from an even sample cut the group into buckets of about equal size: the
  // order of (chunk, place) has no ties, so even equal chunks are shared out.
  size_t parts = workers_.threads() * PIECES_PER_THREAD;
  size_t buckets = parts;
  std::vector<Placed> sample;
  for (size_t i = 0; i < 16 * buckets; ++i) {
    size_t place = i * count / (16 * buckets);
    sample.push_back(Placed{first[place].prefix, place});
  }
  std::sort(sample.begin(), sample.end());
  std::vector<Placed> splitters;
  for (size_t b = 1; b < buckets; ++b) splitters.push_back(sample[b * 16]);
  auto bucketOf = [&](const LoadEntry* entry) {
    Placed placed{entry->prefix, static_cast<size_t>(entry - first)};
    return static_cast<size_t>(std::upper_bound(splitters.begin(), splitters.end(), placed) -
                               splitters.begin());
  };
  auto pieceStart = [&](size_t part) { return first + part * count / parts; };
  // Each piece counts its entries per bucket, then moves them to their bucket in the
  // scratch space, after those of the pieces before it: the moves keep reading order.
  std::vector<size_t> counts(parts * buckets, 0);
  workers_.forEach(parts, [&](size_t part) {
    for (const LoadEntry* entry = pieceStart(part); entry != pieceStart(part + 1); ++entry) {
      ++counts[part * buckets + bucketOf(entry)];
    }
  });
  std::vector<size_t> bucketStart(buckets + 1, 0);
  std::vector<size_t> position(parts * buckets, 0);
  size_t total = 0;
  for (size_t b = 0; b < buckets; ++b) {
    bucketStart[b] = total;
    for (size_t part = 0; part < parts; ++part) {
      position[part * buckets + b] = total;
      total += counts[part * buckets + b];
    }
  }
  bucketStart[buckets] = total;
  workers_.forEach(parts, [&](size_t part) {
    size_t* next = &position[part * buckets];
    for (const LoadEntry* entry = pieceStart(part); entry != pieceStart(part + 1); ++entry) {
      scratch[next[bucketOf(entry)]++] = *entry;
    }
  });
  // Each bucket is put in order with its own part of the group as scratch space, and
  // copied back.
  workers_.forEach(buckets, [&](size_t b) {
    LoadEntry* bucket = scratch + bucketStart[b];
    LoadEntry* end = scratch + bucketStart[b + 1];
    orderByPrefix(bucket, end, first + bucketStart[b]);
    std::memcpy(first + bucketStart[b], bucket, (end - bucket) * sizeof(LoadEntry));
  });
}

void LoadSorter::sortGroupsShared(const char* base, LoadEntry* first, LoadEntry* last,
                                  LoadEntry* scratch, size_t depth) const {
  size_t count = last - first;
  size_t parts = workers_.threads() * PIECES_PER_THREAD;
  // Pieces begin where a group of equal chunks begins.
  std::vector<LoadEntry*> starts;
  for (size_t part = 0; part < parts; ++part) {
    LoadEntry* start = first + part * count / parts;
    if (!starts.empty() && start < starts.back()) start = starts.back();
    while (start != first && start != last && start->prefix == start[-1].prefix) ++start;
    starts.push_back(start);
  }
  starts.push_back(last);
  std::mutex mutex;
  std::vector<std::pair<LoadEntry*, LoadEntry*>> large;
  workers_.forEach(parts, [&](size_t part) {
    // A piece never looks past its end: the next piece's chunks are being rewritten
    // on another thread, and one of them could equal this group's.
    LoadEntry* pieceEnd = starts[part + 1];
    for (LoadEntry* group = starts[part]; group < pieceEnd;) {
      LoadEntry* end = group + 1;
      while (end != pieceEnd && end->prefix == group->prefix) ++end;
      // Equal chunks of keys that end here are ties, in reading order already.
      bool ended = true;
      if (end - group > 1) encoder_.chunk(viewOf(base, *group), depth, ended);
      if (!ended && static_cast<size_t>(end - group) >= SHARED_GROUP) {
        std::lock_guard<std::mutex> lock(mutex);
        large.emplace_back(group, end);
      } else if (!ended) {
        sortGroup(base, group, end, scratch + (group - first), depth + 1, false);
      }
      group = end;
    }
  });
  for (const auto& [group, end] : large) {
    sortShared(base, group, end, scratch + (group - first), depth + 1, false);
  }
}

void LoadSorter::sortGroup(const char* base, LoadEntry* first, LoadEntry* last,
                           LoadEntry* scratch, size_t depth, bool chunksReady) const {
  size_t count = last - first;
  if (count < 2) return;
  if (count <= SMALL_GROUP) return sortSmall(base, first, last);
  bool allEqual = false;
  size_t shared = sharedDepth(base, first, last, depth, allEqual);
  // Entries in reading order whose keys are all equal are sorted already.
  if (allEqual) return;
  if (shared > depth || !chunksReady) {
    depth = shared;
    for (LoadEntry* entry = first; entry != last; ++entry) {
      entry->prefix = encoder_.chunk(viewOf(base, *entry), depth);
    }
    if (counts_) counts_->chunks += count;
  }
  orderByPrefix(first, last, scratch);
  // Entries with equal chunks go on with the next chunk, unless their keys end here.
  for (LoadEntry* group = first; group != last;) {
    LoadEntry* end = group + 1;
    while (end != last && end->prefix == group->prefix) ++end;
    if (end - group > 1) {
      bool ended = false;
      encoder_.chunk(viewOf(base, *group), depth, ended);
      if (!ended) sortGroup(base, group, end, scratch + (group - first), depth + 1, false);
    }
    group = end;
  }
}

size_t LoadSorter::sharedDepth(const char* base, const LoadEntry* first, const LoadEntry* last,
                               size_t depth, bool& allEqual) const {
  // Every key of the group is known to share the chunks before `depth`; only a
  // longer shared start is worth finding.
  size_t worthwhile = 8 * (depth + 1);
  RecordView leader = viewOf(base, *first);
  size_t shared = KeyEncoder::EQUAL;
  const LoadEntry* entry = first + 1;
  for (; entry != last; ++entry) {
    size_t limit = shared == KeyEncoder::EQUAL ? KeyEncoder::EQUAL - 1 : shared;
    size_t common = encoder_.sharedBytes(leader, viewOf(base, *entry), limit);
    if (common < shared) shared = common;
    if (shared < worthwhile) break;
  }
  if (counts_) counts_->comparisons += entry - first;
  allEqual = shared == KeyEncoder::EQUAL;
  if (allEqual || shared < worthwhile) return depth;
  return shared / 8;
}

void LoadSorter::sortSmall(const char* base, LoadEntry* first, LoadEntry* last) const {
  // Insertion sort: an entry moves only past records that sort strictly after it, so
  // ties keep their order.
  for (LoadEntry* next = first + 1; next < last; ++next) {
    LoadEntry moving = *next;
    RecordView record = viewOf(base, moving);
    LoadEntry* place = next;
    while (place != first) {
      if (counts_) ++counts_->comparisons;
      if (comparator_.compare(record, viewOf(base, place[-1])) >= 0) break;
      *place = place[-1];
      --place;
    }
    *place = moving;
  }
}

void LoadSorter::mergeByPrefix(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const {
  size_t count = last - first;
  if (count <= 16) {
    for (LoadEntry* next = first + 1; next < last; ++next) {
      LoadEntry moving = *next;
      LoadEntry* place = next;
      while (place != first) {
        if (counts_) ++counts_->orderings;
        if (!(moving.prefix < place[-1].prefix)) break;
        *place = place[-1];
        --place;
      }
      *place = moving;
    }
    return;
  }
  LoadEntry* middle = first + count / 2;
  mergeByPrefix(first, middle, scratch);
  mergeByPrefix(middle, last, scratch + count / 2);
  if (!(middle->prefix < middle[-1].prefix)) return;
  // Ties take the left side first.
  LoadEntry* left = first;
  LoadEntry* right = middle;
  LoadEntry* out = scratch;
  while (left != middle && right != last) {
    if (counts_) ++counts_->orderings;
    *out++ = right->prefix < left->prefix ? *right++ : *left++;
  }
  out = std::copy(left, middle, out);
  out = std::copy(right, last, out);
  std::memcpy(first, scratch, count * sizeof(LoadEntry));
}

void LoadSorter::orderByPrefix(LoadEntry* first, LoadEntry* last, LoadEntry* scratch) const {
  size_t count = last - first;
  if (std::is_sorted(first, last, prefixBefore)) return;
  if (count <= RADIX_GROUP) return mergeByPrefix(first, last, scratch);
  uint64_t differing = 0;
  for (const LoadEntry* entry = first; entry != last; ++entry) {
    differing |= entry->prefix ^ first->prefix;
  }
  if (differing == 0) return;  // equal chunks in reading order
  int shift = (63 - __builtin_clzll(differing)) / 8 * 8;
  // A stable distribution by that byte: entries of one byte value stay in reading
  // order, and each bucket is then ordered on the lower bytes.
  size_t start[257] = {};
  for (const LoadEntry* entry = first; entry != last; ++entry) {
    ++start[((entry->prefix >> shift) & 0xFF) + 1];
  }
  for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
  size_t next[256];
  std::copy(start, start + 256, next);
  for (const LoadEntry* entry = first; entry != last; ++entry) {
    scratch[next[(entry->prefix >> shift) & 0xFF]++] = *entry;
  }
  std::memcpy(first, scratch, count * sizeof(LoadEntry));
  if (counts_) counts_->orderings += count;
  for (int b = 0; b < 256; ++b) {
    if (start[b + 1] - start[b] > 1) {
      orderByPrefix(first + start[b], first + start[b + 1], scratch);
    }
  }
}

}  // namespace sorter
