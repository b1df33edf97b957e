// The in-memory sort shared out among threads, and a mapped input file that is
// shortened while it is sorted. The order of the records never depends on the number
// of threads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sorter/load_sort.h"
#include "sorter/mapped_file.h"
#include "sorter/record_writers.h"
#include "sorter/work_files.h"
#include "sorter_support.h"

namespace sorter {
namespace {

using sorter_test::readFile;
using sorter_test::writeFile;

// Lines in reading order, for the whole-line order or the given keys.
struct Lines {
  std::string bytes;
  std::vector<size_t> starts;
};

Lines linesOf(const std::vector<std::string>& texts) {
  Lines lines;
  for (const std::string& text : texts) {
    lines.starts.push_back(lines.bytes.size());
    lines.bytes += text + "\n";
  }
  lines.starts.push_back(lines.bytes.size());
  return lines;
}

// The reading positions of the lines in sorted order.
std::vector<uint32_t> sortedOrder(const Lines& lines, const SortOptions& options,
                                  unsigned threads) {
  RecordComparator comparator(options);
  KeyEncoder encoder(options);
  Workers workers(threads);
  LoadSorter sorter(encoder, comparator, workers);
  std::vector<LoadEntry> entries;
  for (size_t i = 0; i + 1 < lines.starts.size(); ++i) {
    RecordView record = viewOf(std::string_view(lines.bytes.data() + lines.starts[i],
                                                lines.starts[i + 1] - lines.starts[i]));
    entries.push_back(makeEntry(lines.bytes.data(), record, encoder.chunk(record, 0)));
  }
  std::vector<LoadEntry> scratch(entries.size());
  sorter.sort(lines.bytes.data(), entries.data(), entries.size(), scratch.data());
  std::vector<uint32_t> order;
  for (const LoadEntry& entry : entries) order.push_back(entry.offset);
  return order;
}

TEST(SharedSort, EveryThreadCountGivesTheOneOrder) {
  std::mt19937 random(11);
  auto word = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 4);
    return text;
  };
  const size_t n = 300000;  // large enough to be shared out
  std::vector<std::vector<std::string>> inputs(5);
  std::vector<std::string> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(word(1 + random() % 30));
  for (size_t i = 0; i < n; ++i) {
    inputs[0].push_back(word(1 + random() % 20));
    inputs[1].push_back("the same line");
    inputs[2].push_back(hundred[random() % 100]);
    inputs[3].push_back(std::string(100, 'p') + word(random() % 12));
  }
  // Groups of equal first chunks whose first line's second chunk is the first chunk of
  // the group before: while one thread goes on to that chunk, a thread that has not yet
  // found where its own group ends must not take that line for one of its own.
  auto chunk = [](size_t group) {
    std::string digits = std::to_string(group);
    return "G" + std::string(7 - digits.size(), '0') + digits;
  };
  for (size_t line = 0; line < 50; ++line) {
    for (size_t group = 1; group <= n / 50; ++group) {
      inputs[4].push_back(chunk(group) + (line == 0 ? chunk(group - 1) : "x" + word(7)));
    }
  }
  SortOptions whole;
  SortOptions keyed;
  keyed.keyTable = {SortKey{2, 3, KEY_FOLD_CASE}, SortKey{0, 40, KEY_ASCENDING}};
  keyed.keyKinds = KIND_PLAIN | KIND_FOLDED;
  for (const SortOptions& options : {whole, keyed}) {
    RecordComparator comparator(options);
    for (const auto& input : inputs) {
      Lines lines = linesOf(input);
      std::vector<uint32_t> one = sortedOrder(lines, options, 1);
      for (size_t i = 1; i < one.size(); ++i) {
        auto line = [&](uint32_t offset) {
          size_t at = std::lower_bound(lines.starts.begin(), lines.starts.end(), offset) -
                      lines.starts.begin();
          return viewOf(std::string_view(lines.bytes.data() + offset,
                                         lines.starts[at + 1] - offset));
        };
        int order = comparator.compare(line(one[i - 1]), line(one[i]));
        ASSERT_TRUE(order < 0 || (order == 0 && one[i - 1] < one[i])) << input.front() << " " << i;
      }
      for (unsigned threads : {2u, 3u, 8u}) {
        EXPECT_TRUE(sortedOrder(lines, options, threads) == one)
            << input.front() << ", " << threads << " threads";
      }
    }
  }
}

class ToolThreadsTest : public sorter_test::SorterTest {};

TEST_F(ToolThreadsTest, OutputBytesAreTheSameForEveryThreadCount) {
  // Inputs of some megabytes, so that finding the records, the sort and the output
  // are all shared out: random lines, lines from few distinct ones, and fixed records
  // with equal keys but for some.
  std::mt19937 random(5);
  std::string lines;
  std::string few;
  std::string fixed;
  for (int i = 0; i < 300000; ++i) {
    std::string line;
    for (int c = 10 + random() % 40; c > 0; --c) line += static_cast<char>('A' + random() % 40);
    lines += line + (i % 7 ? "\n" : "\r\n");
    few += "line number " + std::to_string(random() % 50) + "\n";
    std::string record(60, ' ');
    record.replace(0, line.size() > 40 ? 40 : line.size(), line.substr(0, 40));
    record.replace(50, 5, i % 10 ? "12345" : std::to_string(10000 + random() % 90000));
    fixed += record;
  }
  struct Case {
    std::vector<std::string> arguments;
    const std::string* input;
  };
  const std::vector<Case> cases{{{}, &lines},
                                {{"/L3:5", "/-1"}, &lines},
                                {{}, &few},
                                {{"/F60", "/51"}, &fixed}};
  for (const Case& c : cases) {
    std::string first;
    for (const std::string threads : {"1", "2", "8"}) {
      sorter_test::SorterResult result =
          run({c.arguments, *c.input, {}, {{"SORTER_THREADS", threads}}});
      ASSERT_EQ(result.status, 0) << sorter_test::messagesOf(result);
      if (threads == "1") {
        first = result.output;
        ASSERT_FALSE(first.empty());
      } else {
        EXPECT_TRUE(result.output == first) << threads << " threads";
      }
      // In place as well.
      writeFile("DATA.TXT", *c.input);
      std::vector<std::string> inPlace = c.arguments;
      inPlace.insert(inPlace.begin(), "DATA.TXT");
      result = run({inPlace, "", {}, {{"SORTER_THREADS", threads}}});
      ASSERT_EQ(result.status, 0) << sorter_test::messagesOf(result);
      EXPECT_TRUE(readFile("DATA.TXT") == first) << threads << " threads, in place";
    }
  }
}

TEST_F(ToolThreadsTest, UnreadableThreadSettingIsReportedAndIgnored) {
  for (const std::string setting : {"0", "many", "65", "-1"}) {
    sorter_test::SorterResult result =
        run({{}, "b\na\n", {}, {{"SORTER_THREADS", setting}}});
    EXPECT_EQ(result.status, 0) << setting;
    EXPECT_EQ(sorter_test::messagesOf(result), "Invalid SORTER_THREADS setting ignored\n")
        << setting;
    EXPECT_EQ(result.output, "a\r\nb\r\n") << setting;
  }
}

class ShortenedInputTest : public sorter_test::SorterTest {};

// Writes the sorted records to nowhere.
class Discard : public RecordWriter {
 public:
  void write(std::string_view) override {}
};

TEST_F(ShortenedInputTest, FileShortenedWhileMappedStopsWithAnAbort) {
  std::string input;
  for (int i = 0; i < 200000; ++i) input += std::to_string((i * 7919) % 200000) + " line\n";
  writeFile("DATA.TXT", input);
  auto sortShortened = [&] {
    int fd = ::open("DATA.TXT", O_RDONLY);
    SortOptions options;
    KeyEncoder encoder(options);
    RecordComparator comparator(options);
    Workers workers(2);
    auto mapped = MappedFile::open(fd, options, size_t{1} << 30);
    Load load;
    LoadEntry* scratch = nullptr;
    if (!mapped || !mapped->nextLoad(encoder, workers, load, scratch)) ::_exit(3);
    // A run of an earlier window, which the abort removes.
    writeFile("1.SRT", "run");
    noteRunFile("1.SRT");
    // Someone else cuts the file short: its pages are gone from the mapping.
    if (::truncate("DATA.TXT", 0) != 0) ::_exit(4);
    size_t sum = 0;
    for (size_t i = 0; i < load.count; ++i) {
      sum += static_cast<unsigned char>(load.record(i).data[0]);
    }
    ::_exit(sum == 0 ? 5 : 6);
  };
  EXPECT_EXIT(sortShortened(), ::testing::ExitedWithCode(1),
              "ABORT -- Input file shortened during the sort");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"});
}

}  // namespace
}  // namespace sorter
