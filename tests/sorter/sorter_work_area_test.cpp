// Loads of the work area: where a load ends, records carried to the next load, the
// stable order of ties, and the cost of the sort on inputs that defeat a plain
// quicksort or a comparison of whole keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sorter/memory_setting.h"
#include "sorter/sort_abort.h"
#include "sorter/work_area.h"

namespace sorter {
namespace {

// Hands out prepared records.
class ListReader : public RecordReader {
 public:
  explicit ListReader(std::vector<std::string> records) : records_(std::move(records)) {}
  bool next(std::string_view& record) override {
    if (next_ == records_.size()) return false;
    record = records_[next_++];
    return true;
  }

 private:
  std::vector<std::string> records_;
  size_t next_ = 0;
};

SortOptions fixed(int length) {
  SortOptions options;
  options.recordMode = RecordMode::Fixed;
  options.maxRecord = static_cast<uint16_t>(length);
  options.keyTable = {SortKey{0, static_cast<uint16_t>(length), KEY_ASCENDING}};
  options.keyKinds = KIND_FIXED;
  return options;
}

std::vector<std::string> numberedRecords(int count, int length) {
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i) {
    std::string record = std::to_string(1000 + (count - i));
    record.resize(length, '.');
    records.push_back(record);
  }
  return records;
}

// Runs loads until the input ends and returns the number of records of each load.
std::vector<size_t> loadSizes(WorkArea& area, RecordReader& reader, const KeyEncoder& encoder) {
  std::vector<size_t> sizes;
  bool more = true;
  while (more) {
    more = area.load(reader, encoder);
    sizes.push_back(area.count());
  }
  return sizes;
}

std::string stored(const RecordView& record) { return std::string(record.data, record.size); }

TEST(Loads, LoadThatReachesTheGapLimitExactlyEndsThere) {
  // Each 32-byte record costs 64 bytes with its entry and its scratch room, and a load
  // is full once the gap left is down to 64 bytes: an area of 320 bytes takes exactly
  // four records.
  SortOptions options = fixed(32);
  KeyEncoder encoder(options);
  WorkArea area(5 * 64, options);
  ListReader reader(numberedRecords(10, 32));
  EXPECT_EQ(loadSizes(area, reader, encoder), (std::vector<size_t>{4, 4, 2}));

  WorkArea larger(5 * 64 + 32, options);
  ListReader again(numberedRecords(10, 32));
  EXPECT_EQ(loadSizes(larger, again, encoder), (std::vector<size_t>{5, 5, 0}));
}

TEST(Loads, EveryRecordReachesOneLoadInOrder) {
  SortOptions options = fixed(32);
  KeyEncoder encoder(options);
  WorkArea area(5 * 64, options);
  std::vector<std::string> input = numberedRecords(9, 32);
  ListReader reader(input);
  std::vector<std::string> seen;
  bool more = true;
  while (more) {
    more = area.load(reader, encoder);
    for (size_t i = area.count(); i-- > 0;) seen.push_back(stored(area.record(i)));
  }
  EXPECT_EQ(seen, input);
}

TEST(Loads, LongLineThatDoesNotFitIsCarriedToTheNextLoad) {
  SortOptions options;  // lines, maxRecord 134
  RecordComparator comparator(options);
  KeyEncoder encoder(options);
  Workers one(1);
  LoadSorter sorter(encoder, comparator, one);
  WorkArea area(1024, options);
  std::string longLine(600, 'x');
  longLine += '\n';
  ListReader reader({"a\n", longLine, longLine, "b\n"});
  std::vector<std::string> seen;
  bool more = true;
  while (more) {
    more = area.load(reader, encoder);
    area.sort(sorter);
    for (size_t i = 0; i < area.count(); ++i) seen.push_back(stored(area.record(i)));
  }
  // The first load holds "a" and one long line; the second the carried one and "b".
  EXPECT_EQ(seen, (std::vector<std::string>{"a\n", longLine, "b\n", longLine}));
}

TEST(Loads, RecordLargerThanTheWholeAreaStopsTheSort) {
  SortOptions options;
  KeyEncoder encoder(options);
  WorkArea area(1024, options);
  ListReader reader({std::string(2000, 'x') + "\n"});
  try {
    while (area.load(reader, encoder)) {
    }
    FAIL() << "no abort";
  } catch (const SortAborted& abort) {
    EXPECT_STREQ(abort.what(), "Work area too small for one record\n");
  }
}

TEST(Loads, AreaThatCannotHoldOneRecordIsRefused) {
  try {
    WorkArea area(32 + 32, fixed(32));
    FAIL() << "no abort";
  } catch (const SortAborted& abort) {
    EXPECT_STREQ(abort.what(), "Work area too small for one record\n");
  }
}

TEST(Loads, TiesKeepTheirReadingOrder) {
  SortOptions options = fixed(4);
  options.keyTable = {SortKey{0, 1, KEY_ASCENDING}};
  RecordComparator comparator(options);
  KeyEncoder encoder(options);
  Workers one(1);
  LoadSorter sorter(encoder, comparator, one);
  WorkArea area(4096, options);
  ListReader reader({"b001", "a002", "b003", "a004", "b005", "a006"});
  area.load(reader, encoder);
  area.sort(sorter);
  std::vector<std::string> sorted;
  for (size_t i = 0; i < area.count(); ++i) sorted.push_back(stored(area.record(i)));
  EXPECT_EQ(sorted, (std::vector<std::string>{"a002", "a004", "a006", "b001", "b003", "b005"}));
}

// Sorts the given lines as a load (whole-line order) and returns what the sort did;
// checks the order, ties in reading order, on the way.
SortCounts costToSort(const std::vector<std::string>& lines) {
  SortOptions options;
  RecordComparator comparator(options);
  KeyEncoder encoder(options);
  SortCounts counts;
  Workers one(1);
  LoadSorter sorter(encoder, comparator, one, &counts);
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  std::vector<LoadEntry> entries;
  size_t offset = 0;
  for (const std::string& line : lines) {
    RecordView record = viewOf(std::string_view(bytes.data() + offset, line.size() + 1));
    entries.push_back(makeEntry(bytes.data(), record, encoder.chunk(record, 0)));
    offset += line.size() + 1;
  }
  std::vector<LoadEntry> scratch(entries.size());
  sorter.sort(bytes.data(), entries.data(), entries.size(), scratch.data());
  for (size_t i = 1; i < entries.size(); ++i) {
    int order = comparator.compare(viewOf(bytes.data(), entries[i - 1]),
                                   viewOf(bytes.data(), entries[i]));
    EXPECT_TRUE(order < 0 || (order == 0 && entries[i - 1].offset < entries[i].offset)) << i;
  }
  return counts;
}

TEST(SortCost, StaysNLogNOnInputsThatDefeatAPlainQuicksort) {
  const size_t n = 20000;
  const std::string sharedPrefix(200, 'p');
  std::vector<std::vector<std::string>> inputs(6);
  for (size_t i = 0; i < n; ++i) {
    inputs[0].push_back("all equal");
    inputs[1].push_back(i % 2 ? "one" : "two");
    inputs[2].push_back(std::to_string(100000 + i));
    inputs[3].push_back(std::to_string(200000 - i));
    inputs[4].push_back(sharedPrefix + std::to_string(100000 + (i * 7919) % n));
    inputs[5].push_back(sharedPrefix + std::to_string(i % 100));
  }
  // Each step is a chunk read, a record comparison or a comparison of two chunks.
  const double limit = 3.0 * n * std::log2(double(n));
  for (const auto& lines : inputs) {
    SortCounts counts = costToSort(lines);
    double steps = double(counts.chunks + counts.comparisons + counts.orderings);
    EXPECT_LT(steps, limit) << lines.back() << ": " << counts.chunks << " chunks, "
                            << counts.comparisons << " comparisons, " << counts.orderings
                            << " orderings";
  }
}

TEST(MemoryLimits, ControlGroupLimitsAndTheDefaultArea) {
  EXPECT_EQ(parseCgroupLimit("max"), std::nullopt);
  EXPECT_EQ(parseCgroupLimit(""), std::nullopt);
  EXPECT_EQ(parseCgroupLimit("12x"), std::nullopt);
  EXPECT_EQ(parseCgroupLimit("536870912"), std::optional<uint64_t>(536870912));
  // What the sort needs when that fits in half of what the process may use, else a
  // quarter of it (also when the need is unknown, as for a pipe).
  const uint64_t usable = uint64_t{24} << 30;
  EXPECT_EQ(defaultWorkArea(usable, std::nullopt), usable / 4);
  EXPECT_EQ(defaultWorkArea(usable, usable / 2), usable / 2);
  EXPECT_EQ(defaultWorkArea(usable, usable / 2 + 1), usable / 4);
  EXPECT_EQ(defaultWorkArea(uint64_t{64} << 20, uint64_t{1} << 20), uint64_t{1} << 20);
}

TEST(MemoryLimits, AMappedInputCountsOnlyItsEntries) {
  // 4,000,000 fixed records of 240 bytes: mapped, only their 32 bytes each count; read
  // from a stream, their bytes too.
  SortOptions options = fixed(240);
  const uint64_t input = uint64_t{4000000} * 240;
  const uint64_t usable = uint64_t{24} << 30;
  WorkAreaChoice mapped = chooseWorkArea(nullptr, usable, input, true, options);
  EXPECT_GE(mapped.size, uint64_t{4000000} * RECORD_OVERHEAD);
  EXPECT_LT(mapped.size, uint64_t{4000000} * RECORD_OVERHEAD + (uint64_t{1} << 20));
  WorkAreaChoice streamed = chooseWorkArea(nullptr, usable, input, false, options);
  EXPECT_GE(streamed.size, input + uint64_t{4000000} * RECORD_OVERHEAD);
  // Under a limit of 2 GiB that need no longer fits in half: a quarter.
  EXPECT_EQ(chooseWorkArea(nullptr, uint64_t{2} << 30, input, false, options).size,
            uint64_t{512} << 20);
  EXPECT_EQ(chooseWorkArea(nullptr, uint64_t{2} << 30, input, true, options).size,
            mapped.size);
  // The setting keeps its meaning; only what the input can need limits it.
  EXPECT_EQ(chooseWorkArea("64K", usable, input, true, options).size, uint64_t{64} << 10);
  EXPECT_EQ(chooseWorkArea("64K", usable, std::nullopt, false, options).size,
            uint64_t{64} << 10);
  EXPECT_EQ(chooseWorkArea("2G", usable, uint64_t{240}, true, options).size,
            workAreaNeed(240, options, true));
}

}  // namespace
}  // namespace sorter
