// SORTER as a tool: arguments, messages on standard error, exit status, the output
// bytes, and the files an in-place sort leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sorter_support.h"

namespace sorter_test {
namespace {

namespace fs = std::filesystem;

const std::string INVALID = "Invalid command line argument ignored\n";
const std::string OUT_OF_RANGE = "Out-of-range /M<length> parameter ignored\n";

// Fixed-length records of `length` bytes whose first bytes are the given keys.
std::string fixedRecords(const std::vector<std::string>& keys, size_t length) {
  std::string bytes;
  for (const std::string& key : keys) {
    std::string record = key;
    record.resize(length, '.');
    bytes += record;
  }
  return bytes;
}

class CliTest : public SorterTest {};

TEST_F(CliTest, BannerOnStandardErrorAndLinesSortedWithoutArguments) {
  SorterResult result = run({{}, "pear\nApple\napple\n\nbanana"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "\r\nApple\r\napple\r\nbanana\r\npear\r\n");
  ASSERT_NE(result.errors.find('\n'), std::string::npos);
  EXPECT_NE(result.errors.substr(0, result.errors.find('\n')).find("SORTER"), std::string::npos);
  EXPECT_EQ(messagesOf(result), "");
}

TEST_F(CliTest, FilterMessagesAndStatus) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
    std::string messages;
  };
  const std::vector<Case> cases{
      {{"/x"}, "b\na\n", "a\r\nb\r\n", INVALID},
      {{"/5", "/M200"}, "b\na\n", "b\r\na\r\n",
       "/M<length> parameter must appear before any key parameter -- parameter ignored\n"},
      {{"/M100", "/F80"}, "b\na\n", "a\r\nb\r\n",
       OUT_OF_RANGE + "/F and /M parameters are incompatible -- second one ignored\n"},
      {{"/F4", "/T"}, "bbbbaaaa", "aaaabbbb",
       "/F and /T parameters are incompatible -- second one ignored\n"},
      {{"/R"}, "a\nc\nb\n", "c\r\nb\r\na\r\n", ""},
      {{"/-3:4", "/R"}, "xxbbbbz\nyyaaaaa\n", "yyaaaaa\r\nxxbbbbz\r\n", ""},
      {{"/L"}, "abc\nABD\nABC\nAbc\n", "ABC\r\nAbc\r\nabc\r\nABD\r\n", ""},
      {{"/T"}, "x\ny\n\nz\n\n", "x\r\ny\r\n\r\nz\r\n\r\n", ""},
      {{"/T", "/R"}, "x\ny\n\nz\n\n", "z\r\n\r\nx\r\ny\r\n\r\n", ""},
      {{"/T*"}, "m\nn*\na\n*\n", "a\r\n*\r\nm\r\nn*\r\n", ""},
      {{"/F3", "/2"}, "zb1ya2xc0", "ya2zb1xc0", ""},
      {{}, "", "", ""},
      {{"/F8"}, "", "", ""},
      {{}, std::string("b\0z\na\0y\n", 8), std::string("a\0y\r\nb\0z\r\n", 10), ""},
      {{}, "b\na\x1a" "zzz\n", "a\r\nb\r\n", ""},
  };
  for (const Case& c : cases) {
    SorterResult result = run({c.arguments, c.input});
    std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(result.status, 0) << label;
    EXPECT_EQ(result.output, c.output) << label;
    EXPECT_EQ(messagesOf(result), c.messages) << label;
  }
}

TEST_F(CliTest, MoreThanThirtyKeysAreRejected) {
  std::vector<std::string> arguments;
  for (int i = 0; i < 31; ++i) arguments.push_back("/1");
  SorterResult result = run({arguments, "b\na\n"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(messagesOf(result), INVALID);
  arguments.push_back("DATA.TXT");
  writeFile("DATA.TXT", "b\na\n");
  result = run({arguments, ""});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result),
            INVALID + "Argument error(s) encountered -- In-place sort not allowed\n");
  EXPECT_EQ(readFile("DATA.TXT"), "b\na\n");
}

TEST_F(CliTest, InPlaceSortReplacesTheFileAndLeavesNoTemporaryFile) {
  std::string input = fixedRecords({"xxxxCC", "yyyyAA", "zzzzBB"}, 120);
  writeFile("DATA.KV2", input);
  fs::permissions("DATA.KV2", fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read);
  SorterResult result = run({{"DATA.KV2", "/F120", "/5"}, ""});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(messagesOf(result), "");
  EXPECT_EQ(readFile("DATA.KV2"), fixedRecords({"yyyyAA", "zzzzBB", "xxxxCC"}, 120));
  EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.KV2"});
  EXPECT_EQ(fs::status("DATA.KV2").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CliTest, CallersCommandLinesSortTheirRecordFiles) {
  std::vector<std::string> keys;
  std::string input;
  for (int i = 0; i < 50; ++i) {
    std::string record(240, ' ');
    auto put = [&](size_t offset, const std::string& text) { record.replace(offset, text.size(), text); };
    put(0, "NAME " + std::to_string(100 + (i * 37) % 50));
    put(144, "CITY " + std::to_string(100 + (i * 11) % 50));
    put(180, std::to_string(10000 + (i * 23) % 50));
    input += record;
  }
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"LIST.ADR", "/F240"},
                                             {"LIST.ADR", "/F240", "/145"},
                                             {"LIST.ADR", "/F240", "/181"}}) {
    writeFile("LIST.ADR", input);
    SorterResult result = run({arguments, ""});
    ASSERT_EQ(result.status, 0);
    std::string sorted = readFile("LIST.ADR");
    ASSERT_EQ(sorted.size(), input.size());
    size_t start = arguments.size() == 2 ? 0 : (arguments[2] == "/145" ? 144 : 180);
    size_t length = arguments.size() == 2 ? 133 : 240 - start;
    for (size_t r = 1; r < 50; ++r) {
      EXPECT_LE(sorted.compare((r - 1) * 240 + start, length, sorted, r * 240 + start, length), 0);
    }
    EXPECT_EQ(filesHere(), std::vector<std::string>{"LIST.ADR"});
  }
}

TEST_F(CliTest, InPlaceFailuresLeaveTheInputAlone) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
    std::vector<std::string> filesAfter;
  };
  const std::vector<Case> cases{
      {{"/F0", "DATA.KV2"},
       OUT_OF_RANGE + "Argument error(s) encountered -- In-place sort not allowed\n",
       {"DATA.KV2"}},
      {{"DATA.KV2", "OTHER.KV2"}, "Two file names specified\n", {"DATA.$$$", "DATA.KV2"}},
      {{"MISSING.KV2"}, "File MISSING.KV2 not found\n", {"DATA.KV2"}},
      {{"DATA.KV2", "/F7"}, "ABORT -- Incomplete record at end of input\n\n",
       {"DATA.$$$", "DATA.KV2"}},
  };
  for (const Case& c : cases) {
    fs::remove("DATA.$$$");
    writeFile("DATA.KV2", "b\na\nc\n");
    SorterResult result = run({c.arguments, ""});
    EXPECT_EQ(result.status, 1) << c.messages;
    EXPECT_EQ(messagesOf(result), c.messages);
    EXPECT_EQ(readFile("DATA.KV2"), "b\na\nc\n") << c.messages;
    EXPECT_EQ(filesHere(), c.filesAfter) << c.messages;
  }
}

TEST_F(CliTest, RejectedParameterAfterTheNameStillSortsInPlace) {
  writeFile("DATA.KV2", "b\na\n");
  SorterResult result = run({{"DATA.KV2", "/F0"}, ""});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(messagesOf(result), OUT_OF_RANGE);
  EXPECT_EQ(readFile("DATA.KV2"), "a\r\nb\r\n");
}

TEST_F(CliTest, MessagesNeverReachTheFileWhenStartedWithoutErrorStream) {
  // Started with standard output and error closed, the input and the temporary file
  // would take descriptors 1 and 2, and the messages would land in the sorted file.
  writeFile("DATA.TXT", "b\na\n");
  SorterRun job{{"DATA.TXT", "/x", "/M5"}, "", {}, {{"SORTER_MEMORY", "lots"}}};
  job.outputStreamsClosed = true;
  SorterResult result = run(job);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("DATA.TXT"), "a\r\nb\r\n");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"});
}

TEST_F(CliTest, TemporaryFileThatCannotBeCreatedOrIsTheInput) {
  writeFile("DATA.KV2", "b\na\n");
  fs::create_directory("DATA.$$$");
  SorterResult result = run({{"DATA.KV2"}, ""});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "Open failure on output file\n");
  EXPECT_EQ(readFile("DATA.KV2"), "b\na\n");

  writeFile("SELF.$$$", "b\na\n");
  result = run({{"SELF.$$$"}, ""});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "Open failure on output file\n");
  EXPECT_EQ(readFile("SELF.$$$"), "b\na\n");
}

TEST_F(CliTest, EmptyInputInPlaceGivesAnEmptyFile) {
  writeFile("EMPTY.ADR", "");
  SorterResult result = run({{"EMPTY.ADR", "/F240", "/181"}, ""});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("EMPTY.ADR"), "");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"EMPTY.ADR"});
}

TEST_F(CliTest, LongNamesAndNamesInOtherFolders) {
  std::string stem(200, 'n');
  writeFile(stem + ".KV2", "b\na\n");
  EXPECT_EQ(run({{stem + ".KV2"}, ""}).status, 0);
  EXPECT_EQ(readFile(stem + ".KV2"), "a\r\nb\r\n");

  fs::create_directories("sub.dir/inner");
  writeFile("sub.dir/inner/NOTES", "y\nx\n");
  EXPECT_EQ(run({{"sub.dir/inner/NOTES"}, ""}).status, 0);
  EXPECT_EQ(readFile("sub.dir/inner/NOTES"), "x\r\ny\r\n");
  EXPECT_FALSE(fs::exists("sub.dir/inner/NOTES.$$$"));
}

TEST_F(CliTest, LoadsEndingExactlyAtTheGapLimit) {
  // With 32-byte records an area of 320 bytes holds exactly four records, so four
  // records fill the first load and the second load finds only the end of the input.
  // Read from a pipe, the input is never mapped.
  for (int count : {4, 8, 9}) {
    std::vector<std::string> keys;
    for (int i = count; i > 0; --i) keys.push_back("k" + std::to_string(10 + i));
    std::vector<std::string> sorted(keys.rbegin(), keys.rend());
    SorterRun job{{"/F32"}, fixedRecords(keys, 32), {}, {{"SORTER_MEMORY", "320"}}};
    job.inputThroughPipe = true;
    SorterResult result = run(job);
    EXPECT_EQ(result.status, 0) << count;
    EXPECT_EQ(result.output, fixedRecords(sorted, 32)) << count;
    EXPECT_EQ(filesHere(), std::vector<std::string>{}) << count;
  }
}

TEST_F(CliTest, MultiPassMergeWithATinyWorkArea) {
  writeFile("1.SRT", "not a run file");
  writeFile("3.SRT", "");
  // 3000 lines with 10 distinct keys: ties must keep their input order.
  std::string input;
  std::vector<std::string> expected(10);
  for (int i = 0; i < 3000; ++i) {
    std::string line = "k" + std::to_string((i * 7) % 10) + " line " + std::to_string(i);
    input += line + "\n";
    expected[(i * 7) % 10] += line + "\r\n";
  }
  std::string all;
  for (const std::string& group : expected) all += group;
  // 1200 bytes of work area: about 90 runs, merged at most eight at a time.
  SorterResult result = run({{"/1:2"}, input, {}, {{"SORTER_MEMORY", "1200"}}});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(messagesOf(result), "");
  EXPECT_EQ(result.output, all);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"1.SRT", "3.SRT"}));
  EXPECT_EQ(readFile("1.SRT"), "not a run file");
}

TEST_F(CliTest, MemorySettingForms) {
  struct Case {
    std::string setting;
    int status;
    std::string messages;
  };
  for (const Case& c : std::vector<Case>{{"64K", 0, ""},
                                         {"1m", 0, ""},
                                         {"1G", 0, ""},
                                         {"5000", 0, ""},
                                         {"lots", 0, "Invalid SORTER_MEMORY setting ignored\n"},
                                         {"0", 0, "Invalid SORTER_MEMORY setting ignored\n"},
                                         {"100", 1,
                                          "ABORT -- Work area too small for one record\n\n"}}) {
    SorterResult result = run({{}, "b\na\n", {}, {{"SORTER_MEMORY", c.setting}}});
    EXPECT_EQ(result.status, c.status) << c.setting;
    EXPECT_EQ(messagesOf(result), c.messages) << c.setting;
    if (c.status == 0) {
      EXPECT_EQ(result.output, "a\r\nb\r\n") << c.setting;
    }
  }
}

TEST_F(CliTest, LongLinesStayWhole) {
  // Lines far longer than the 132 characters of the default limit, and too long for
  // the room left in a load, so that one is carried to the next load.
  std::string longLine(5000, 'q');
  SorterResult result = run({{},
                             longLine + "c\nb\n" + longLine + "a\n" + longLine + "\n",
                             {},
                             {{"SORTER_MEMORY", "12K"}}});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.output == "b\r\n" + longLine + "\r\n" + longLine + "a\r\n" + longLine +
                                   "c\r\n")
      << "wrong output of " << result.output.size() << " bytes";

  // Read from a pipe, the line must fit the work area; a mapped file's lines stay in
  // its pages, and only their entries take room in it.
  SorterRun piped{{}, longLine + "\n", {}, {{"SORTER_MEMORY", "2K"}}};
  piped.inputThroughPipe = true;
  result = run(piped);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "ABORT -- Work area too small for one record\n\n");
  result = run({{}, longLine + "\n", {}, {{"SORTER_MEMORY", "2K"}}});
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_TRUE(result.output == longLine + "\r\n");
  // A line with a carriage return is copied: the copy must fit.
  result = run({{}, longLine + "\r\n", {}, {{"SORTER_MEMORY", "2K"}}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "ABORT -- Work area too small for one record\n\n");
}

TEST_F(CliTest, MappedAndStreamedInputsGiveTheSameBytes) {
  // A regular input file is sorted where it lies, a pipe through the work area; the
  // text conventions must come out the same.
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
  };
  const std::vector<Case> cases{
      {{}, "b\r\na\rx\r\n\r\n", "\r\nax\r\nb\r\n"},
      {{}, "c\nb\na", "a\r\nb\r\nc\r\n"},
      {{}, std::string("b\0z\nb\0a\na\n", 10), std::string("a\r\nb\0z\r\nb\0a\r\n", 13)},
      {{}, "b\na\n\x1a" "c\n", "a\r\nb\r\n"},
      {{"/T"}, "y\r\n\r\nx\n\n", "x\r\n\r\ny\r\n\r\n"},
      {{"/T*"}, "b\nb*\na\r\n*\nz", "a\r\n*\r\nb\r\nb*\r\nz\r\n"},
      {{"/3"}, "xxb\nxxa\nx\n", "x\r\nxxa\r\nxxb\r\n"},
      {{"/F3", "/1:1"}, std::string("ab\r\0b\n", 6), std::string("\0b\nab\r", 6)},
      // Carriage returns after the last line feed leave no line.
      {{}, "b\na\n\r", "a\r\nb\r\n"},
      {{}, "\r", ""},
      {{"/T"}, "b\n\na\n\n\r\r\x1a", "a\r\n\r\nb\r\n\r\n"},
  };
  for (const Case& c : cases) {
    for (bool pipe : {false, true}) {
      SorterRun job{c.arguments, c.input};
      job.inputThroughPipe = pipe;
      SorterResult result = run(job);
      EXPECT_EQ(result.status, 0) << c.input << (pipe ? " (pipe)" : "");
      EXPECT_EQ(result.output, c.output) << c.input << (pipe ? " (pipe)" : "");
    }
  }

  // A file many times the work area is mapped a window at a time: lines with carriage
  // returns, long lines and terminated records cross the windows' edges.
  std::string lines;
  std::string records;
  for (int i = 0; i < 3000; ++i) {
    std::string text =
        std::to_string((i * 7919) % 3000) + std::string(i % 37 == 0 ? 700 : 5, 'x');
    lines += text + (i % 3 ? "\n" : "\r\n");
    records += text + "\n" + std::to_string(i % 10) + (i % 4 ? "*\n" : "*\r\n");
  }
  using Job = std::pair<std::vector<std::string>, std::string>;
  for (const auto& [arguments, input] :
       std::vector<Job>{{{}, lines}, {{"/T*"}, records}, {{"/-2:2"}, lines}}) {
    SorterRun streamed{arguments, input};
    streamed.inputThroughPipe = true;
    SorterResult expected = run(streamed);
    ASSERT_EQ(expected.status, 0);
    SorterResult mapped = run({arguments, input, {}, {{"SORTER_MEMORY", "4K"}}});
    EXPECT_EQ(mapped.status, 0) << messagesOf(mapped);
    EXPECT_TRUE(mapped.output == expected.output) << input.size();
    EXPECT_TRUE(filesHere().empty());
  }

  // A line of three quarters of the work area among short ones fits a window of its own.
  std::string mixed;
  for (int i = 0; i < 300; ++i) {
    mixed += std::to_string((i * 7) % 300) + "\n";
    if (i == 150) mixed += std::string(12000, 'x') + "\n";
  }
  SorterRun streamed{{}, mixed, {}, {{"SORTER_MEMORY", "16K"}}};
  streamed.inputThroughPipe = true;
  SorterResult expected = run(streamed);
  ASSERT_EQ(expected.status, 0) << messagesOf(expected);
  SorterResult mapped = run({{}, mixed, {}, {{"SORTER_MEMORY", "16K"}}});
  EXPECT_EQ(mapped.status, 0) << messagesOf(mapped);
  EXPECT_TRUE(mapped.output == expected.output);
}

}  // namespace
}  // namespace sorter_test
