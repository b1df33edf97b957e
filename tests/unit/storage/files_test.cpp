#include "storage/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "base/errors.h"
#include "storage/file_lock.h"
#include "storage/record_rewrite.h"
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

namespace {

std::string errorDetail(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.detail();
  }
  return "no error";
}

}  // namespace

// Every whole-file replacement (purge, delete, settings, template, report lines, zap, expand)
// goes through the writer: behind a link the link's file is replaced in its own folder, its work
// file and its lock file beside it.
TEST(AtomicFileWriter, ReplacesTheFileBehindALinkAndKeepsTheLink) {
  TestDir dir;
  std::filesystem::create_directory("real");
  writeFileBytes("real/LIST.ADR", std::string(240, 'A') + std::string(240, 'B'));
  std::filesystem::create_symlink("real/LIST.ADR", "LIST.ADR");
  RecordRewrite purge;
  purge.path = "LIST.ADR";
  purge.oldLength = purge.newLength = 240;
  purge.workFile = "LIST.$$$";
  purge.lockWorkFile = true;
  purge.keepRecord = [](std::string_view record) { return record[0] == 'B'; };
  EXPECT_EQ(rewriteRecordFile(purge), 1);
  EXPECT_TRUE(std::filesystem::is_symlink("LIST.ADR"));
  EXPECT_EQ(readFileBytes("real/LIST.ADR"), std::string(240, 'B'));
  EXPECT_TRUE(std::filesystem::exists("real/LIST.$$$.LCK"));
  EXPECT_FALSE(std::filesystem::exists("LIST.$$$.LCK"));

  writeTextFileAtomically("COMPANY.DAT", {"X"}, 1);
  std::filesystem::rename("COMPANY.DAT", "real/COMPANY.DAT");
  std::filesystem::create_symlink(std::filesystem::absolute("real/COMPANY.DAT"), "COMPANY.DAT");
  writeTextFileAtomically("COMPANY.DAT", {"Y"}, 1);
  EXPECT_TRUE(std::filesystem::is_symlink("COMPANY.DAT"));
  EXPECT_EQ(readFileBytes("real/COMPANY.DAT"), "Y\r\n");

  std::filesystem::create_symlink("real/GONE.TEM", "GONE.TEM");
  EXPECT_EQ(errorDetail([] { AtomicFileWriter("GONE.TEM.new", "GONE.TEM", 1); }),
            "GONE.TEM: a symbolic link to a missing file (real/GONE.TEM)");
  EXPECT_FALSE(std::filesystem::exists("real/GONE.TEM"));
  EXPECT_FALSE(std::filesystem::exists("real/GONE.TEM.new"));
}

TEST(AtomicFileWriter, TheNewFileHasTheModeOfTheOldOne) {
  TestDir dir;
  writeFileBytes("T.DAT", "old");
  std::filesystem::permissions("T.DAT", std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read);
  AtomicFileWriter writer("T.DAT.new", "T.DAT", 1);
  writer.write("new");
  writer.commit();
  EXPECT_EQ(std::filesystem::status("T.DAT").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

// A FIFO or a device where a data, work or lock file is expected is refused at once: it is
// never waited on, read, written or replaced.
TEST(RegularFilesOnly, FifosAndDevicesAreRefusedWithoutWaiting) {
  TestDir dir;
  ASSERT_EQ(::mkfifo("FIFO.VDK", 0644), 0);
  ASSERT_EQ(::mkfifo("T.DAT.new", 0644), 0);
  writeFileBytes("T.DAT", "old");
  RecordFile file;
  EXPECT_EQ(errorDetail([&] { file.open("FIFO.VDK", 10, 1); }), "opening FIFO.VDK: not a regular file");
  EXPECT_EQ(errorDetail([&] { file.open("/dev/null", 10, 1); }), "opening /dev/null: not a regular file");
  EXPECT_EQ(errorDetail([] { createEmptyFile("FIFO.VDK", 1); }), "creating FIFO.VDK: not a regular file");
  EXPECT_EQ(errorDetail([] { existsForReading("FIFO.VDK", 1); }), "opening FIFO.VDK: not a regular file");
  EXPECT_FALSE(canOpenForReading("FIFO.VDK"));
  EXPECT_EQ(errorDetail([] { readFileHead("FIFO.VDK", 10, 1); }), "opening FIFO.VDK: not a regular file");
  TextReader reader;
  EXPECT_EQ(errorDetail([&] { reader.open("FIFO.VDK", 1); }), "opening FIFO.VDK: not a regular file");
  EXPECT_EQ(errorDetail([] { AtomicFileWriter("T.DAT.new", "T.DAT", 1); }),
            "creating T.DAT.new: not a regular file");
  EXPECT_EQ(errorDetail([] { AtomicFileWriter("F.new", "FIFO.VDK", 1); }),
            "replacing FIFO.VDK: not a regular file");
  ASSERT_EQ(::mkfifo("T.DAT.LCK", 0644), 0);
  FileLock lock;
  EXPECT_EQ(errorDetail([&] { lock.tryLock("T.DAT", 1); }), "opening T.DAT.LCK: not a regular file");
  EXPECT_EQ(readFileBytes("T.DAT"), "old");
  EXPECT_TRUE(std::filesystem::is_fifo("FIFO.VDK"));
  EXPECT_TRUE(std::filesystem::is_fifo("T.DAT.new"));
}

TEST(RecordFile, ReadOnlyAccessNeedsNoWritePermissionAndCreatesNothing) {
  TestDir dir;
  writeFileBytes("R.DAT", "abcdef");
  std::filesystem::permissions("R.DAT", std::filesystem::perms::owner_read);
  RecordFile file;
  file.open("R.DAT", 3, 1, RecordAccess::ReadOnly);
  EXPECT_EQ(file.recordCount(), 2);
  EXPECT_EQ(file.read(2), "def");
  EXPECT_THROW(file.open("NONE.DAT", 3, 1, RecordAccess::ReadOnly), RuntimeError);
  EXPECT_FALSE(fileExists("NONE.DAT"));
}

TEST(RecordFile, CompletingTheLastRecordKeepsItsBytes) {
  TestDir dir;
  writeFileBytes("R.DAT", "abcdefg");
  RecordFile file;
  file.open("R.DAT", 5, 1);
  file.completeLastRecord();
  EXPECT_EQ(file.recordCount(), 2);
  file.write(3, "hij");
  file.completeLastRecord();  // nothing to complete
  file.close();
  EXPECT_EQ(readFileBytes("R.DAT"), "abcdefg   hij  ");
}

TEST(OutputFile, ADescriptorOrAFifoIsWrittenInPlace) {
  TestDir dir;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    OutputFile out("/dev/fd/" + std::to_string(fds[1]), "unused.new", 1);
    EXPECT_TRUE(out.isStream());
    out.write("through the pipe");
    out.commit();
  }
  ::close(fds[1]);
  char got[64] = {};
  EXPECT_EQ(::read(fds[0], got, sizeof got), 16);
  EXPECT_EQ(std::string(got), "through the pipe");
  ::close(fds[0]);
  ASSERT_EQ(::mkfifo("p", 0644), 0);
  EXPECT_EQ(errorDetail([] { OutputFile("p", "p.new", 1); }), "writing p: no program reads the FIFO");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(errorDetail([] { OutputFile("folder", "folder.new", 1); }), "creating folder: Is a directory");
  EXPECT_TRUE(std::filesystem::is_fifo("p"));
  EXPECT_FALSE(std::filesystem::exists("p.new"));
}
