// The merge phase: pass planning, merges over many passes that keep ties in input
// order, run files that never clobber a user's file, and damaged run files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sorter/merge.h"
#include "sorter/run_files.h"
#include "sorter/sort_abort.h"
#include "sorter/work_files.h"
#include "sorter_support.h"

namespace sorter {
namespace {

using sorter_test::readFile;
using sorter_test::writeFile;

TEST(PassPlanning, GroupsAreChosenSoTheLastPassIsFull) {
  struct Case {
    size_t runs, finalWidth, passWidth, cursor;
    bool final;
    size_t first, count;
  };
  for (const Case& c : std::vector<Case>{{20, 15, 14, 0, false, 0, 6},
                                         {15, 15, 14, 1, true, 0, 15},
                                         {2, 2, 1, 0, true, 0, 2},
                                         {100, 10, 9, 0, false, 0, 9},
                                         {100, 10, 9, 95, false, 91, 9},
                                         {12, 10, 9, 5, false, 5, 3},
                                         {4, 3, 2, 0, false, 0, 2},
                                         // A work area for two inputs merges pairs.
                                         {40, 2, 2, 0, false, 0, 2},
                                         {3, 2, 2, 2, false, 1, 2},
                                         {2, 2, 2, 0, true, 0, 2},
                                         {20, 8, 8, 0, false, 0, 8}}) {
    PassPlan plan = planPass(c.runs, MergeWidth{c.finalWidth, c.passWidth}, c.cursor);
    EXPECT_EQ(plan.final, c.final) << c.runs << " " << c.finalWidth << " " << c.passWidth;
    EXPECT_EQ(plan.first, c.first) << c.runs << " " << c.finalWidth << " " << c.passWidth;
    EXPECT_EQ(plan.count, c.count) << c.runs << " " << c.finalWidth << " " << c.passWidth;
  }
}

TEST(PassPlanning, EveryPlanMakesProgressAndEndsInOneFinalPass) {
  // Widths bounded by the files (the output takes one) and by the work area (equal).
  std::vector<MergeWidth> widths;
  for (size_t files = 3; files <= 12; ++files) widths.push_back({files, files - 1});
  for (size_t memory = 2; memory <= 6; ++memory) widths.push_back({memory, memory});
  for (const MergeWidth& width : widths) {
    for (size_t runs = 2; runs <= 300; ++runs) {
      size_t left = runs;
      size_t cursor = 0;
      int passes = 0;
      while (true) {
        PassPlan plan = planPass(left, width, cursor < left ? cursor : 0);
        ASSERT_LE(plan.first + plan.count, left);
        if (plan.final) {
          ASSERT_LE(plan.count, width.final);
          ASSERT_EQ(plan.count, left);
          break;
        }
        ASSERT_GE(plan.count, 2u);
        ASSERT_LE(plan.count, width.pass);
        left -= plan.count - 1;
        cursor = plan.first + 1;
        ASSERT_LT(++passes, 1000);
      }
    }
  }
}

// Collects what a merge writes.
class CollectingWriter : public RecordWriter {
 public:
  void write(std::string_view stored) override { records.emplace_back(stored); }
  std::vector<std::string> records;
};

class MergeTest : public sorter_test::SorterTest {
 protected:
  // Runs an aborted merge left noted must not outlive the test's folder.
  void TearDown() override {
    removeRunFiles();
    SorterTest::TearDown();
  }

  // Writes each group of records as one run file and returns the names in order.
  std::vector<std::string> writeRuns(const std::vector<std::vector<std::string>>& groups) {
    std::vector<std::string> names;
    for (const auto& group : groups) {
      std::string name;
      int fd = names_.create(name);
      EXPECT_GE(fd, 0);
      RunWriter writer(fd, 64, false);
      for (const std::string& record : group) writer.write(record);
      writer.close();
      names.push_back(name);
    }
    return names;
  }

  SortOptions fixedOptions() {
    SortOptions options;
    options.recordMode = RecordMode::Fixed;
    options.maxRecord = 6;
    options.keyTable = {SortKey{0, 2, KEY_ASCENDING}};
    options.keyKinds = KIND_FIXED;
    return options;
  }

  RunFileNames names_;
};

TEST_F(MergeTest, ManyPassesKeepTiesInInputOrderAndLeaveNoRunFile) {
  writeFile("1.SRT", "the user's own file");
  writeFile("7.SRT", "another one");
  // 40 runs; each holds records keyed "aa", "bb", "cc" tagged with their input order.
  std::vector<std::vector<std::string>> groups;
  int sequence = 0;
  for (int run = 0; run < 40; ++run) {
    std::vector<std::string> group;
    for (const char* key : {"aa", "bb", "cc"}) {
      if ((run + key[0]) % 3 == 0) continue;
      char tag[32];
      std::snprintf(tag, sizeof tag, "%s%04d", key, sequence++);
      group.push_back(tag);
    }
    groups.push_back(group);
  }
  std::vector<std::string> runs = writeRuns(groups);
  ASSERT_EQ(std::count(runs.begin(), runs.end(), "1.SRT"), 0);

  SortOptions options = fixedOptions();
  RecordComparator comparator(options);
  CollectingWriter output;
  // Room for three inputs at a time: several intermediate passes.
  MergeSettings settings{3 * (6 + 8), 6, 6, false};
  mergeRuns(runs, names_, comparator, KeyEncoder(options), output, settings);

  std::vector<std::string> expected;
  for (const char* key : {"aa", "bb", "cc"}) {
    for (const auto& group : groups) {
      for (const std::string& record : group) {
        if (record.compare(0, 2, key) == 0) expected.push_back(record);
      }
    }
  }
  EXPECT_EQ(output.records, expected);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"1.SRT", "7.SRT"}));
  EXPECT_EQ(readFile("1.SRT"), "the user's own file");
  EXPECT_EQ(readFile("7.SRT"), "another one");
}

TEST_F(MergeTest, EmptyRunIsMergedLikeAnyOther) {
  std::vector<std::string> runs = writeRuns({{"bb0001", "dd0002"}, {}, {"aa0003"}});
  SortOptions options = fixedOptions();
  RecordComparator comparator(options);
  CollectingWriter output;
  mergeRuns(runs, names_, comparator, KeyEncoder(options), output,
            MergeSettings{4096, 6, 6, false});
  EXPECT_EQ(output.records, (std::vector<std::string>{"aa0003", "bb0001", "dd0002"}));
  EXPECT_TRUE(filesHere().empty());
}

TEST_F(MergeTest, TruncatedRunFileStopsTheMerge) {
  for (size_t cut : {size_t{1}, size_t{5}, size_t{9}}) {
    std::vector<std::string> runs = writeRuns({{"bb0001", "dd0002"}, {"aa0003", "cc0004"}});
    std::filesystem::resize_file(runs[1], cut);  // inside a length word or a record
    SortOptions options = fixedOptions();
    RecordComparator comparator(options);
    CollectingWriter output;
    try {
      mergeRuns(runs, names_, comparator, KeyEncoder(options), output,
            MergeSettings{4096, 6, 6, false});
      ADD_FAILURE() << "no abort at " << cut;
    } catch (const SortAborted& abort) {
      EXPECT_STREQ(abort.what(), "I/O Error reading merge file\n");
    }
    // The runs are still noted as work files, so the abort can remove them.
    EXPECT_TRUE(std::filesystem::exists(runs[1]));
    removeRunFiles();
    EXPECT_TRUE(filesHere().empty()) << cut;
  }
}

TEST_F(MergeTest, TooLittleMemoryForTwoInputsStops) {
  std::vector<std::string> runs = writeRuns({{"aa0001"}, {"bb0002"}});
  SortOptions options = fixedOptions();
  RecordComparator comparator(options);
  CollectingWriter output;
  try {
    mergeRuns(runs, names_, comparator, KeyEncoder(options), output,
              MergeSettings{20, 6, 6, false});
    FAIL() << "no abort";
  } catch (const SortAborted& abort) {
    EXPECT_STREQ(abort.what(),
                 "Insufficient memory for merge buffers -- work area too small for two records");
  }
}

}  // namespace
}  // namespace sorter
