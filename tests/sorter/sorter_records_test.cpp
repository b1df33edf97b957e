// Reading and writing records: the text conventions, terminated records, fixed
// records, and inputs whose record boundaries need care.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sorter/byte_streams.h"
#include "sorter/record_readers.h"
#include "sorter/record_writers.h"
#include "sorter/sort_abort.h"
#include "sorter_support.h"

namespace sorter {
namespace {

using sorter_test::readFile;
using sorter_test::writeFile;

class RecordsTest : public sorter_test::SorterTest {
 protected:
  // Reads every record of `bytes` with a small input buffer, so that records cross
  // buffer refills.
  std::vector<std::string> readAll(const SortOptions& options, const std::string& bytes,
                                   size_t bufferSize = 7) {
    writeFile("input", bytes);
    int fd = ::open("input", O_RDONLY);
    ByteSource source(fd, std::max<size_t>(bufferSize, options.maxRecord), MSG_READ_INPUT);
    auto reader = makeRecordReader(options, source);
    std::vector<std::string> records;
    std::string_view record;
    try {
      while (reader->next(record)) records.emplace_back(record);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    return records;
  }

  std::string writeAll(const SortOptions& options, const std::vector<std::string>& stored) {
    int fd = ::open("output", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    {
      ByteSink sink(fd, 5, MSG_WRITE_OUTPUT);
      auto writer = makeRecordWriter(options, sink);
      for (const std::string& record : stored) writer->write(record);
      sink.flush();
    }
    ::close(fd);
    return readFile("output");
  }
};

SortOptions lines() { return SortOptions{}; }

SortOptions terminated(char terminator) {
  SortOptions options;
  options.recordMode = RecordMode::Terminated;
  options.terminator = static_cast<uint8_t>(terminator);
  return options;
}

SortOptions fixed(int length) {
  SortOptions options;
  options.recordMode = RecordMode::Fixed;
  options.maxRecord = static_cast<uint16_t>(length);
  return options;
}

using Records = std::vector<std::string>;

TEST_F(RecordsTest, LinesFollowTheTextConventions) {
  struct Case {
    std::string input;
    Records expected;
  };
  const std::vector<Case> cases{
      {"", {}},
      {"one\r\ntwo\r\n", {"one\n", "two\n"}},
      {"a\rb\r\r\nc\n", {"ab\n", "c\n"}},
      {"last line without feed", {"last line without feed\n"}},
      {"a\nb\x1a" "after the end\n", {"a\n", "b\n"}},
      {"a\n\x1a", {"a\n"}},
      {"\x1a" "nothing\n", {}},
      {std::string("zero\0inside\n", 12), {std::string("zero\0inside\n", 12)}},
      {"\n\n", {"\n", "\n"}},
      {std::string(300, 'L') + "\nshort\n", {std::string(300, 'L') + "\n", "short\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readAll(lines(), c.input), c.expected) << c.input;
    EXPECT_EQ(readAll(lines(), c.input, 1 << 16), c.expected) << c.input;
  }
}

TEST_F(RecordsTest, ManyCarriageReturnsAcrossRefills) {
  std::string input;
  Records expected;
  for (int i = 0; i < 200; ++i) {
    std::string line = "line " + std::to_string(i);
    input += line + (i % 3 ? "\r\n" : "\n");
    expected.push_back(line + "\n");
  }
  EXPECT_EQ(readAll(lines(), input, 13), expected);
  EXPECT_EQ(readAll(lines(), input, 4096), expected);
}

TEST_F(RecordsTest, TerminatedRecordsEndWithTheTerminatorLine) {
  EXPECT_EQ(readAll(terminated('\0'), "x\ny\n\nz\n\n"), (Records{"x\ny\n\n", "z\n\n"}));
  EXPECT_EQ(readAll(terminated('\0'), "x\n\n\ny\n"), (Records{"x\n\n", "\n", "y\n"}));
  EXPECT_EQ(readAll(terminated('*'), "a\nb*c\nd\n**\ne"), (Records{"a\nb*c\n", "d\n**\n", "e\n"}));
  EXPECT_EQ(readAll(terminated('*'), "a\r\nb*\r\n"), (Records{"a\nb*\n"}));
  EXPECT_EQ(readAll(terminated('*'), ""), Records{});
}

TEST_F(RecordsTest, LongTerminatedRecordStaysWhole) {
  std::string big;
  for (int i = 0; i < 40; ++i) big += "a line of the record number " + std::to_string(i) + "\n";
  big += "*\n";
  EXPECT_EQ(readAll(terminated('*'), big + "next*\n"), (Records{big, "next*\n"}));
}

TEST_F(RecordsTest, RecordTooLongForARunFileStopsTheSort) {
  std::string huge(70000, 'h');
  try {
    readAll(lines(), huge + "\n", 1 << 16);
    FAIL() << "no abort";
  } catch (const SortAborted& abort) {
    EXPECT_STREQ(abort.what(), "Record longer than 65534 bytes\n");
  }
}

TEST_F(RecordsTest, FixedRecordsAreBytesUnchanged) {
  std::string input("ab\r\n\x1a\0cd\n\r", 10);
  EXPECT_EQ(readAll(fixed(5), input), (Records{input.substr(0, 5), input.substr(5)}));
  EXPECT_EQ(readAll(fixed(5), ""), Records{});
}

TEST_F(RecordsTest, IncompleteFixedRecordStopsTheSort) {
  try {
    readAll(fixed(4), "abcdefg");
    FAIL() << "no abort";
  } catch (const SortAborted& abort) {
    EXPECT_STREQ(abort.what(), "Incomplete record at end of input\n");
  }
}

TEST_F(RecordsTest, TextWriterWritesLineFeedsAsCarriageReturnLineFeed) {
  EXPECT_EQ(writeAll(lines(), {"one\n", "x\ny\n\n", std::string("a\0b\n", 4)}),
            "one\r\nx\r\ny\r\n\r\n" + std::string("a\0b\r\n", 5));
}

TEST_F(RecordsTest, FixedWriterWritesBytesUnchanged) {
  std::string record("\r\n\0\x1a", 4);
  EXPECT_EQ(writeAll(fixed(4), {record, record}), record + record);
}

// The pieces a sink is given, of every size against its buffer of 8 bytes: small ones
// that fill it, single bytes, pieces of a quarter and more that go past it, and bytes
// written straight after the buffered ones.
void feedPieces(ByteSink& sink, std::string& expected) {
  for (int round = 0; round < 50; ++round) {
    std::string small = "ab" + std::to_string(round % 10);
    sink.write(small.data(), small.size());
    sink.put(static_cast<char>('A' + round % 26));
    std::string large(2 + round % 13, static_cast<char>('a' + round % 26));
    sink.write(large.data(), large.size());
    expected += small + static_cast<char>('A' + round % 26) + large;
    if (round % 7 == 0) {
      std::string direct = "<" + std::to_string(round) + ">";
      sink.writeDirect(direct.data(), direct.size());
      expected += direct;
    }
  }
}

TEST_F(RecordsTest, SinkWritesTheSameBytesWithAndWithoutItsHelperThread) {
  for (bool helper : {false, true}) {
    int fd = ::open("output", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string expected;
    {
      ByteSink sink(fd, 8, MSG_WRITE_OUTPUT);
      if (helper) sink.writeOnHelperThread();
      feedPieces(sink, expected);
      sink.flush();
      // What flush() wrote is in the file before it returns.
      EXPECT_EQ(readFile("output"), expected) << (helper ? "helper" : "no helper");
    }
    ::close(fd);
  }
}

TEST_F(RecordsTest, WriteErrorOfTheHelperThreadStopsTheSortWithItsMessage) {
  // /dev/full refuses every write: the helper's failure is reported by a later call.
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  ByteSink sink(fd, 8, MSG_WRITE_OUTPUT);
  sink.writeOnHelperThread();
  std::string message;
  try {
    for (int i = 0; i < 100; ++i) sink.write("abc", 3);
    sink.flush();
  } catch (const SortAborted& abort) {
    message = abort.what();
  }
  EXPECT_EQ(message, MSG_WRITE_OUTPUT);
  // After the failure the sink still ends quietly.
  sink.flushQuietly();
  ::close(fd);
}

}  // namespace
}  // namespace sorter
