#include "storage/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/errors.h"
#include "support/harness.h"

TEST(RecordFile, OpenCreatesEmptyFileAndCountsWholeRecords) {
  TestDir dir;
  RecordFile f;
  f.open("DATA.KV2", 5, 1);
  EXPECT_TRUE(fileExists("DATA.KV2"));
  EXPECT_EQ(f.recordCount(), 0);
  f.write(1, "ABC");
  f.write(2, "VWXYZ123");
  EXPECT_EQ(f.recordCount(), 2);
  EXPECT_EQ(f.read(1), "ABC  ");
  EXPECT_EQ(f.read(2), "VWXYZ");
  EXPECT_EQ(f.read(3), std::string(5, '\0'));
  f.write(1, "11111");
  EXPECT_EQ(f.read(1), "11111");  // a write is seen by the next read
  f.close();
  EXPECT_EQ(readFileBytes("DATA.KV2"), "11111VWXYZ");
  writeFileBytes("ODD.DAT", "1234567");
  f.open("ODD.DAT", 5, 1);
  EXPECT_EQ(f.recordCount(), 1);
  EXPECT_TRUE(f.hasIncompleteRecord());
  EXPECT_EQ(f.read(1), "12345");
  EXPECT_EQ(f.read(2), "67   ");  // the incomplete record, padded with blanks
  EXPECT_EQ(f.read(3), std::string(5, '\0'));
}

TEST(RecordFile, SequentialPassReadsEveryRecord) {
  TestDir dir;
  std::string all;
  for (int i = 0; i < 5000; ++i) all += std::to_string(100000 + i);
  writeFileBytes("BIG.DAT", all);
  RecordFile f;
  f.open("BIG.DAT", 6, 1);
  ASSERT_EQ(f.recordCount(), 5000);
  for (long n = 1; n <= 5000; ++n) ASSERT_EQ(f.read(n), std::to_string(100000 + n - 1));
  EXPECT_EQ(f.read(17), "100016");  // backwards after the pass
}

TEST(RecordFile, OpenFailureIsRuntimeErrorWithLocation) {
  TestDir dir;
  RecordFile f;
  try {
    f.open("missing-folder/X.KV1", 40, 4711);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.errorNumber(), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(e.location(), 4711);
  }
}

TEST(AtomicFileWriter, ReplacesTargetOnlyOnCommit) {
  TestDir dir;
  writeFileBytes("T.DAT", "old");
  writeFileBytes("W.TMP", "stale bytes from an earlier run");
  {
    AtomicFileWriter w("W.TMP", "T.DAT", 1);
    w.write("new ");
    w.write("data");
    EXPECT_EQ(readFileBytes("T.DAT"), "old");
  }  // not committed: the work file goes, the target stays
  EXPECT_FALSE(fileExists("W.TMP"));
  EXPECT_EQ(readFileBytes("T.DAT"), "old");
  {
    AtomicFileWriter w("W.TMP", "T.DAT", 1);
    w.write(std::string(200000, 'x'));
    w.commit();
  }
  EXPECT_EQ(readFileBytes("T.DAT"), std::string(200000, 'x'));
  EXPECT_FALSE(fileExists("W.TMP"));
}

// Work file names are shared between programs (SORTER and the purge both write "NAME.$$$"): one
// that another writer holds, or that SORTER holds with its flock, is refused and left alone.
TEST(AtomicFileWriter, AWorkFileInUseElsewhereIsRefusedAndLeftAlone) {
  TestDir dir;
  writeFileBytes("T.DAT", "target");
  writeFileBytes("U.DAT", "other target");
  {
    AtomicFileWriter first("W.$$$", "T.DAT", 1);
    first.write("the first copy");
    try {
      AtomicFileWriter second("W.$$$", "U.DAT", 2);
      FAIL() << "a work file in use was taken";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.errorNumber(), ERR_FILE_ALREADY_OPEN);
      EXPECT_EQ(error.location(), 2);
    }
    first.commit();
  }
  EXPECT_EQ(readFileBytes("T.DAT"), "the first copy");
  EXPECT_EQ(readFileBytes("U.DAT"), "other target");
  EXPECT_FALSE(fileExists("W.$$$"));

  writeFileBytes("W.$$$", "SORTER's sorted records");
  int sorter = ::open("W.$$$", O_WRONLY);
  ASSERT_EQ(::flock(sorter, LOCK_EX | LOCK_NB), 0);
  EXPECT_THROW(AtomicFileWriter("W.$$$", "U.DAT", 3), RuntimeError);
  EXPECT_EQ(readFileBytes("W.$$$"), "SORTER's sorted records");
  EXPECT_EQ(readFileBytes("U.DAT"), "other target");
  ::close(sorter);
}

TEST(TextReader, LinesEndAtLfWithCrDropped) {
  TestDir dir;
  std::string text = "first\r\nsecond\n\r\nlast without end";
  text += std::string(10000, 'y') + "\r\nafter";
  writeFileBytes("T.DOC", text);
  TextReader r;
  r.open("T.DOC", 1);
  std::string line;
  std::vector<std::string> lines;
  while (r.readLine(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "second");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "last without end" + std::string(10000, 'y'));
  EXPECT_EQ(lines[4], "after");
}

TEST(ListFiles, MatchesPatternInNameOrder) {
  TestDir dir;
  for (const char* n : {"B.KV1", "A.KV1", "A.KV2", "C.kv1", "AKV1"}) writeFileBytes(n, "");
  EXPECT_EQ(listFiles("*.KV1"), (std::vector<std::string>{"A.KV1", "B.KV1"}));
  EXPECT_TRUE(listFiles("*.ADR").empty());
  EXPECT_TRUE(matchesPattern("NOTES", "N?TES"));
  EXPECT_FALSE(matchesPattern("NOTES.X", "*.KV1"));
}

TEST(FileStem, PlainNamesOnly) {
  EXPECT_TRUE(isPlainFileStem("STAFF"));
  EXPECT_TRUE(isPlainFileStem("A;B&C"));
  EXPECT_FALSE(isPlainFileStem("A.B"));
  EXPECT_FALSE(isPlainFileStem("../X"));
  EXPECT_FALSE(isPlainFileStem("/ETC"));
}

TEST(FileStem, TypedNamesLoseTheirTrailingBlanksAndMustStayPlain) {
  EXPECT_EQ(typedFileName("STAFF   "), "STAFF");
  EXPECT_EQ(typedFileName(" A B"), " A B");
  EXPECT_EQ(typedFileName("        "), std::nullopt);
  EXPECT_EQ(typedFileName(""), std::nullopt);
  EXPECT_EQ(typedFileName("A.B"), std::nullopt);
  EXPECT_EQ(typedFileName("../X"), std::nullopt);
}

TEST(DataFilePresence, MissingReadableAndFolder) {
  TestDir dir;
  EXPECT_FALSE(existsForReading("NOTES.VDK", 77));
  EXPECT_FALSE(canOpenForReading("NOTES.VDK"));
  writeFileBytes("NOTES.VDK", "card");
  EXPECT_TRUE(existsForReading("NOTES.VDK", 77));
  EXPECT_TRUE(canOpenForReading("NOTES.VDK"));
  std::filesystem::create_directory("CLUB.VDK");
  EXPECT_FALSE(canOpenForReading("CLUB.VDK"));
  try {
    existsForReading("CLUB.VDK", 77);
    FAIL() << "a folder counted as a data file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.location(), 77);
  }
}

TEST(DataFilePresence, CreatingKeepsAnExistingFileAndReadingTheHeadCreatesNothing) {
  TestDir dir;
  writeFileBytes("NOTES.VDK", "cards");
  createEmptyFile("NOTES.VDK", 78);
  EXPECT_EQ(readFileBytes("NOTES.VDK"), "cards");
  createEmptyFile("CLUB.VDK", 78);
  EXPECT_TRUE(std::filesystem::exists("CLUB.VDK"));
  EXPECT_EQ(std::filesystem::file_size("CLUB.VDK"), 0u);

  EXPECT_EQ(readFileHead("NOTES.VDK", 3, 79), "car");
  EXPECT_EQ(readFileHead("NOTES.VDK", 100, 79), "cards");
  EXPECT_THROW(readFileHead("NOTES.TEM", 100, 79), RuntimeError);
  EXPECT_FALSE(std::filesystem::exists("NOTES.TEM"));
}

TEST(RecordFile, TruncateCutsBackToAByteLength) {
  TestDir dir;
  RecordFile f;
  f.open("T.DAT", 4, 1);
  f.write(1, "AAAA");
  f.write(3, "CCCC");
  EXPECT_EQ(f.size(), 12);
  f.truncate(4);
  EXPECT_EQ(f.recordCount(), 1);
  EXPECT_EQ(f.read(1), "AAAA");
  f.close();
  EXPECT_EQ(readFileBytes("T.DAT"), "AAAA");
}
