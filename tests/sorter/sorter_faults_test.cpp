// Faults: a full disk (a file-size limit) in each phase, an output that cannot be
// written, too few file handles for the merge, a small work area, and a sort
// interrupted or killed at any moment. The input file must come out of each either
// unchanged or completely sorted.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sorter_support.h"

namespace sorter_test {
namespace {

namespace fs = std::filesystem;

struct LineSet {
  std::string input;   // lines in input order
  std::string sorted;  // the same lines as SORTER writes them sorted
};

LineSet randomLines(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line;
    for (int c = 8 + random() % 20; c > 0; --c) line += char('a' + random() % 26);
    lines.push_back(line + "\n");
  }
  LineSet set;
  for (const std::string& line : lines) set.input += line;
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) set.sorted += dosText(line);
  return set;
}

std::vector<std::string> runFilesIn(const std::vector<std::string>& names) {
  std::vector<std::string> runs;
  for (const std::string& name : names) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".SRT") runs.push_back(name);
  }
  return runs;
}

class FaultTest : public SorterTest {
 protected:
  // Kills the in-place sort at moments spread over its duration: the input must be
  // unchanged or sorted after each.
  void killAtManyMoments(const LineSet& lines, const SorterRun& job);
};

TEST_F(FaultTest, FullDiskAbortsAndLeavesTheInputUnchanged) {
  const LineSet lines = randomLines(4000, 1);  // about 72 KB
  struct Case {
    std::string memory;
    rlim_t fileSizeLimit;
    std::string message;
  };
  const std::vector<Case> cases{
      // Runs of about 13 KB cannot be written at all.
      {"16K", 4096, "ABORT -- Error writing to merge file\n\n"},
      // The runs fit, the merged output does not.
      {"16K", 40000, "ABORT -- Error writing output file\n\n"},
      // Everything fits in memory; the output does not fit on the disk.
      {"", 10000, "ABORT -- Error writing output file\n\n"},
  };
  for (const Case& c : cases) {
    writeFile("DATA.TXT", lines.input);
    SorterRun job{{"DATA.TXT"}};
    job.fileSizeLimit = c.fileSizeLimit;
    if (!c.memory.empty()) job.environment = {{"SORTER_MEMORY", c.memory}};
    SorterResult result = run(job);
    // A file-size limit ends the sort with its message, not with SIGXFSZ.
    EXPECT_EQ(result.signal, 0) << c.fileSizeLimit;
    EXPECT_EQ(result.status, 1) << c.fileSizeLimit;
    EXPECT_EQ(messagesOf(result), c.message);
    EXPECT_TRUE(readFile("DATA.TXT") == lines.input) << c.fileSizeLimit;
    // An abort removes the run files it made; the temporary file stays.
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"DATA.$$$", "DATA.TXT"})) << c.fileSizeLimit;
  }
}

TEST_F(FaultTest, OutputThatCannotBeWrittenFails) {
  SorterRun job{{}, "b\na\n"};
  job.outputPath = "/dev/full";
  SorterResult result = run(job);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "ABORT -- Error writing output file\n\n");

  job = SorterRun{{"/F4"}, randomLines(3000, 2).input.substr(0, 4000)};
  job.outputPath = "/dev/full";
  job.environment = {{"SORTER_MEMORY", "600"}};
  result = run(job);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "ABORT -- Error writing output file\n\n");
}

TEST_F(FaultTest, FewFileHandlesNarrowTheMerge) {
  SKIP_UNDER_SANITIZERS("every file handle in use");
  const LineSet lines = randomLines(3000, 3);
  // About 100 runs; with eight handles in all only five are left for run files.
  for (rlim_t limit : {8, 12, 16}) {
    SorterRun filter{{}, lines.input};
    filter.environment = {{"SORTER_MEMORY", "1200"}};
    filter.openFileLimit = limit;
    SorterResult result = run(filter);
    EXPECT_EQ(result.status, 0) << messagesOf(result);
    EXPECT_TRUE(result.output == lines.sorted) << limit;
    EXPECT_TRUE(filesHere().empty()) << limit;
  }

  writeFile("DATA.TXT", lines.input);
  SorterRun inPlace{{"DATA.TXT"}};
  inPlace.environment = {{"SORTER_MEMORY", "1200"}};
  inPlace.openFileLimit = 9;
  SorterResult result = run(inPlace);
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_TRUE(readFile("DATA.TXT") == lines.sorted);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"});
}

TEST_F(FaultTest, TooFewFileHandlesStopCleanly) {
  SKIP_UNDER_SANITIZERS("every file handle in use");
  const LineSet lines = randomLines(3000, 4);
  writeFile("DATA.TXT", lines.input);
  for (rlim_t limit : {6, 7}) {
    SorterRun job{{"DATA.TXT"}};
    job.environment = {{"SORTER_MEMORY", "1200"}};
    job.openFileLimit = limit;
    SorterResult result = run(job);
    EXPECT_EQ(result.status, 1) << limit;
    EXPECT_EQ(messagesOf(result), "ABORT -- Insufficient file handles for merge\n") << limit;
    EXPECT_TRUE(readFile("DATA.TXT") == lines.input);
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"DATA.$$$", "DATA.TXT"})) << limit;
  }
}

TEST_F(FaultTest, WorkAreaForTwoInputsMergesPairs) {
  // 300 bytes hold two 142-byte merge slots: forty runs of one line, merged in pairs.
  std::string input;
  std::string sorted;
  for (int i = 40; i >= 1; --i) input += std::to_string(i) + "\n";
  std::vector<std::string> numbers;
  for (int i = 1; i <= 40; ++i) numbers.push_back(std::to_string(i) + "\r\n");
  std::sort(numbers.begin(), numbers.end());
  for (const std::string& number : numbers) sorted += number;
  writeFile("9.SRT", "a user's file");
  SorterResult result = run({{}, input, {}, {{"SORTER_MEMORY", "300"}}});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(messagesOf(result), "");
  EXPECT_EQ(result.output, sorted);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"9.SRT"});
  EXPECT_EQ(readFile("9.SRT"), "a user's file");
}

TEST_F(FaultTest, WorkAreaForFewerThanTwoInputsStopsAndRemovesItsRuns) {
  // 200 bytes hold the entries of six mapped 100-byte records per window, and less
  // than two merge slots.
  std::string input;
  for (char c = 'j'; c >= 'a'; --c) input += std::string(100, c);
  writeFile("DATA.KV2", input);
  writeFile("1.SRT", "a user's file");
  SorterResult result = run({{"DATA.KV2", "/F100"}, "", {}, {{"SORTER_MEMORY", "200"}}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result),
            "ABORT -- Insufficient memory for merge buffers -- work area too small for two "
            "records\n");
  EXPECT_EQ(readFile("DATA.KV2"), input);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"1.SRT", "DATA.$$$", "DATA.KV2"}));
  EXPECT_EQ(readFile("1.SRT"), "a user's file");
}

TEST_F(FaultTest, InterruptedSortRemovesItsWorkFilesAndEndsWithTheSignal) {
  const LineSet lines = randomLines(400000, 6);  // about 7 MB: thousands of runs
  struct Case {
    int signal;
    bool inPlace;
    std::string memory = "16K";  // empty: the whole input in memory, on eight threads
  };
  for (const Case& c : std::vector<Case>{{SIGINT, true},
                                         {SIGTERM, true},
                                         {SIGHUP, true},
                                         {SIGINT, false},
                                         {SIGTERM, false},
                                         {SIGTERM, true, ""}}) {
    SorterResult result;
    // The signal is sent once the first run file exists (in memory: the temporary
    // file); a sort that finished before it arrived proves nothing, and the round is
    // tried again.
    for (int attempt = 0; attempt < 5 && result.signal == 0; ++attempt) {
      writeFile("DATA.TXT", lines.input);
      SorterRun job{c.inPlace ? std::vector<std::string>{"DATA.TXT"} : std::vector<std::string>{},
                    c.inPlace ? "" : lines.input};
      if (c.memory.empty()) {
        job.environment = {{"SORTER_THREADS", "8"}};
      } else {
        job.environment = {{"SORTER_MEMORY", c.memory}};
      }
      pid_t child = start(job);
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      auto begun = [&] {
        return c.memory.empty() ? fs::exists("DATA.$$$") : !runFilesIn(filesHere()).empty();
      };
      while (!begun() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      kill(child, c.signal);
      result = finish(child);
    }
    EXPECT_EQ(result.signal, c.signal) << c.signal << " " << c.inPlace;
    EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"}) << c.signal << " " << c.inPlace;
    EXPECT_TRUE(readFile("DATA.TXT") == lines.input) << c.signal << " " << c.inPlace;
  }
}

TEST_F(FaultTest, KilledSortLeavesTheInputUnchangedOrSorted) {
  // Dozens of runs on one thread, and a sort in memory on eight threads.
  using Setting = std::pair<std::string, std::string>;
  for (const auto& [count, setting] : std::vector<std::pair<int, Setting>>{
           {60000, {"SORTER_MEMORY", "64K"}}, {300000, {"SORTER_THREADS", "8"}}}) {
    killAtManyMoments(randomLines(count, 5), {{"DATA.TXT"}, "", {}, {setting}});
  }
}

void FaultTest::killAtManyMoments(const LineSet& lines, const SorterRun& job) {
  writeFile("DATA.TXT", lines.input);
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(run(job).status, 0);
  auto duration = std::chrono::steady_clock::now() - begin;
  ASSERT_TRUE(readFile("DATA.TXT") == lines.sorted);

  int unchanged = 0;
  int sorted = 0;
  for (int moment = 0; moment < 20; ++moment) {
    writeFile("DATA.TXT", lines.input);
    pid_t child = start(job);
    std::this_thread::sleep_for(duration * moment / 16);
    kill(child, SIGKILL);
    finish(child);
    std::string after = readFile("DATA.TXT");
    bool isUnchanged = after == lines.input;
    bool isSorted = after == lines.sorted;
    EXPECT_TRUE(isUnchanged || isSorted) << "moment " << moment << ": " << after.size() << " bytes";
    unchanged += isUnchanged;
    sorted += isSorted;
    for (const std::string& name : filesHere()) {
      if (name != "DATA.TXT") fs::remove(name);
    }
  }
  // The early moments come before the rename; the last ones after a normal finish.
  EXPECT_GT(unchanged, 0);
  RecordProperty("unchanged", unchanged);
  RecordProperty("sorted", sorted);
}

}  // namespace
}  // namespace sorter_test
