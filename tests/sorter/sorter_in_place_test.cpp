// In-place sorts beside other sorts, links and files that are not regular files, under
// resource limits, with Ctrl-Z in the input, and with names that look like parameters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sorter_support.h"

namespace sorter_test {
namespace {

namespace fs = std::filesystem;

const std::string OPEN_FAILURE = "Open failure on output file\n";

struct Lines {
  std::string input;
  std::string sorted;  // as SORTER writes them
};

Lines shuffledNumbers(int count, unsigned seed) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(1000000 + i) + "\n");
  std::vector<std::string> shuffled = lines;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
  Lines result;
  for (const std::string& line : shuffled) result.input += line;
  for (const std::string& line : lines) result.sorted += dosText(line);
  return result;
}

class InPlaceTest : public SorterTest {};

TEST_F(InPlaceTest, TemporaryNameHeldByAnotherSortIsRefused) {
  // Another sort's temporary file: open and locked, holding its data.
  writeFile("A.$$$", "another sort's records\n");
  int other = open("A.$$$", O_WRONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  writeFile("A.DAT", "b\na\n");
  SorterResult result = run({{"A.DAT"}, ""});
  close(other);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), OPEN_FAILURE);
  EXPECT_EQ(readFile("A.DAT"), "b\na\n");
  EXPECT_EQ(readFile("A.$$$"), "another sort's records\n");
}

TEST_F(InPlaceTest, TwoSortsOfTheSameStemNeverSwapTheirData) {
  const Lines big = shuffledNumbers(300000, 1);  // a few MB: a sort of some length
  writeFile("A.TXT", big.input);
  writeFile("A.DAT", "b\na\n");
  pid_t first = start({{"A.TXT"}, "", {}, {{"SORTER_MEMORY", "256K"}}});
  // Once the first sort has its temporary file, start the second beside it.
  while (!fs::exists("A.$$$")) usleep(100);
  SorterResult second = run({{"A.DAT"}, ""});
  SorterResult firstResult = finish(first);
  EXPECT_EQ(firstResult.status, 0) << messagesOf(firstResult);
  EXPECT_TRUE(readFile("A.TXT") == big.sorted);
  std::string dat = readFile("A.DAT");
  if (second.status == 0) {
    EXPECT_EQ(dat, "a\r\nb\r\n");
  } else {
    EXPECT_EQ(messagesOf(second), OPEN_FAILURE);
    EXPECT_EQ(dat, "b\na\n");
  }
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"A.DAT", "A.TXT"}));
}

TEST_F(InPlaceTest, PlantedTemporaryNameIsNeverFollowedOrWaitedOn) {
  writeFile("VICTIM", "precious\n");
  fs::create_symlink("VICTIM", "LINKED.$$$");
  fs::create_symlink("NOWHERE", "DANGLING.$$$");
  ASSERT_EQ(mkfifo("FIFO.$$$", 0644), 0);
  for (const std::string stem : {"LINKED", "DANGLING", "FIFO"}) {
    writeFile(stem + ".TXT", "b\na\n");
    SorterResult result = run({{stem + ".TXT"}, ""});
    EXPECT_EQ(result.status, 1) << stem;
    EXPECT_EQ(messagesOf(result), OPEN_FAILURE) << stem;
    EXPECT_EQ(readFile(stem + ".TXT"), "b\na\n") << stem;
  }
  EXPECT_EQ(readFile("VICTIM"), "precious\n");
  EXPECT_FALSE(fs::exists("NOWHERE"));
  EXPECT_TRUE(fs::is_symlink("LINKED.$$$"));
  EXPECT_TRUE(fs::is_fifo("FIFO.$$$"));
}

TEST_F(InPlaceTest, LinkIsSortedWhereItLeadsAndStaysALink) {
  fs::create_directory("real");
  writeFile("real/LIST.ADR", "c\nb\na\n");
  fs::create_symlink("real/LIST.ADR", "LIST.ADR");
  SorterResult result = run({{"LIST.ADR"}, ""});
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_TRUE(fs::is_symlink("LIST.ADR"));
  EXPECT_EQ(readFile("real/LIST.ADR"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"LIST.ADR", "real"}));
  EXPECT_FALSE(fs::exists("real/LIST.$$$"));
}

TEST_F(InPlaceTest, OnlyRegularFilesAreSortedInPlace) {
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  fs::create_symlink("PIPE", "PIPELINK");
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = (work_ / "SOCKET").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::vector<std::string> names{"PIPE", "PIPELINK", "SOCKET"};
  // A device node of this test's own (the numbers of the null device); it is never
  // opened. Only root may make one.
  if (mknod("DEVICE", S_IFCHR | 0666, makedev(1, 3)) == 0) names.push_back("DEVICE");
  for (const std::string& name : names) {
    SorterResult result = run({{name}, ""});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(messagesOf(result), "ABORT -- File " + name + " is not a regular file\n") << name;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(name))) << name;
  }
  close(sock);
  EXPECT_TRUE(fs::is_fifo("PIPE"));
  EXPECT_TRUE(fs::is_symlink("PIPELINK"));
  EXPECT_TRUE(fs::is_socket("SOCKET"));
  // No temporary file was made for any of them.
  for (const std::string& name : filesHere()) EXPECT_EQ(name.find(".$$$"), std::string::npos);
}

TEST_F(InPlaceTest, OwnerGroupAndModeAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  writeFile("STAFF.KV2", "b\na\n");
  ASSERT_EQ(chown("STAFF.KV2", 4321, 8765), 0);
  ASSERT_EQ(chmod("STAFF.KV2", 0640), 0);
  SorterResult result = run({{"STAFF.KV2"}, ""});
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_EQ(readFile("STAFF.KV2"), "a\r\nb\r\n");
  struct stat status {};
  ASSERT_EQ(stat("STAFF.KV2", &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(InPlaceTest, AddressSpaceLimitGivesASmallerWorkAreaNotAnAbort) {
  SKIP_UNDER_SANITIZERS("an address-space limit");
  // Read from a pipe, the input's size is unknown: the work area is as large as the
  // limit lets it be, or as large as the setting asks for and then halved.
  const Lines lines = shuffledNumbers(20000, 2);
  for (const std::string& memory : {std::string(), std::string("2G")}) {
    SorterRun job{{}, lines.input};
    job.inputThroughPipe = true;
    job.addressSpaceLimit = rlim_t{96} << 20;
    if (!memory.empty()) job.environment = {{"SORTER_MEMORY", memory}};
    SorterResult result = run(job);
    EXPECT_EQ(result.status, 0) << memory << ": " << messagesOf(result);
    EXPECT_EQ(messagesOf(result), "") << memory;
    EXPECT_TRUE(result.output == lines.sorted) << memory;
  }
  // A regular file is mapped: a window and its entries too large for the limit are
  // tried again smaller.
  const Lines many = shuffledNumbers(3000000, 3);  // 24 MB, 3,000,000 entries
  writeFile("DATA.TXT", many.input);
  SorterRun job{{"DATA.TXT"}, "", {}, {{"SORTER_MEMORY", "2G"}, {"SORTER_THREADS", "2"}}};
  job.addressSpaceLimit = rlim_t{128} << 20;
  SorterResult result = run(job);
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_TRUE(readFile("DATA.TXT") == many.sorted);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"});
}

TEST_F(InPlaceTest, CtrlZBeforeTheEndOfAnInPlaceInputStops) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string after;  // the file afterwards
  };
  const std::string stop = "ABORT -- Input file continues after a Ctrl-Z end-of-file mark\n\n";
  const std::vector<Case> cases{
      {{"DATA.TXT"}, "b\na\x1azzz\n", 1, "b\na\x1azzz\n"},
      {{"DATA.TXT", "/T"}, "b\n\na\x1a\n", 1, "b\n\na\x1a\n"},
      // The end-of-file mark as the last bytes is dropped.
      {{"DATA.TXT"}, "b\na\n\x1a", 0, "a\r\nb\r\n"},
      {{"DATA.TXT"}, "b\na\x1a\x1a\x1a", 0, "a\r\nb\r\n"},
      // Fixed-length records carry every byte unchanged.
      {{"DATA.TXT", "/F2"}, "b\x1a" "a\x1a", 0, "a\x1a" "b\x1a"},
  };
  for (const Case& c : cases) {
    writeFile("DATA.TXT", c.input);
    SorterResult result = run({c.arguments, ""});
    EXPECT_EQ(result.status, c.status) << c.input;
    EXPECT_EQ(messagesOf(result), c.status == 0 ? "" : stop) << c.input;
    EXPECT_EQ(readFile("DATA.TXT"), c.after) << c.input;
    fs::remove("DATA.$$$");
  }

  // In a file larger than the work area the mark may lie in a later window; the runs
  // written before it are removed.
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += std::to_string((i * 31) % 2000) + "\n";
  for (const std::string& tail : {std::string("\x1a" "more\n"), std::string("\x1a\x1a")}) {
    writeFile("DATA.TXT", lines + tail);
    SorterResult result = run({{"DATA.TXT"}, "", {}, {{"SORTER_MEMORY", "2K"}}});
    bool stops = tail.size() > 2;
    EXPECT_EQ(result.status, stops ? 1 : 0) << messagesOf(result);
    EXPECT_EQ(messagesOf(result), stops ? stop : "");
    if (stops) {
      EXPECT_TRUE(readFile("DATA.TXT") == lines + tail);
      EXPECT_EQ(filesHere(), (std::vector<std::string>{"DATA.$$$", "DATA.TXT"}));
    } else {
      EXPECT_EQ(readFile("DATA.TXT").size(), dosText(lines).size());
      EXPECT_EQ(filesHere(), std::vector<std::string>{"DATA.TXT"});
    }
    fs::remove("DATA.$$$");
  }
}

TEST_F(InPlaceTest, AbsolutePathsTheEndOfParametersAndHelp) {
  std::string records = std::string(60, 'b') + std::string(60, 'a');
  writeFile("STAFF.KV2", records);
  std::string absolute = (work_ / "STAFF.KV2").string();
  SorterResult result = run({{absolute, "/F60", "/1"}, ""});
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_EQ(readFile("STAFF.KV2"), std::string(60, 'a') + std::string(60, 'b'));

  // After "--" an argument is a name, one that begins with "/" or "-" too.
  writeFile("--help", "y\nx\n");
  result = run({{"--", "--help"}, ""});
  EXPECT_EQ(result.status, 0) << messagesOf(result);
  EXPECT_EQ(readFile("--help"), "x\r\ny\r\n");
  result = run({{"/R", "--", "/nowhere/FILE"}, ""});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(messagesOf(result), "File /nowhere/FILE not found\n");

  for (const std::string asking : {"--help", "-h"}) {
    result = run({{asking}, "b\na\n"});
    EXPECT_EQ(result.status, 0) << asking;
    EXPECT_EQ(result.output.rfind("Usage: SORTER", 0), 0u) << asking;
    EXPECT_NE(result.output.find("/Fn"), std::string::npos) << asking;
    EXPECT_NE(result.output.find("  --  "), std::string::npos) << asking;
    EXPECT_EQ(result.errors, "") << asking;
  }
}

}  // namespace
}  // namespace sorter_test
