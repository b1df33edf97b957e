// The names a user points the programs at, on their write paths: devices, FIFOs, symbolic links,
// files of another user, read-only files, a file-size limit and a data file with an incomplete
// record at its end. Real binaries in a private folder; nothing but the file named (or the
// file its link leads to) may change, and no device, FIFO or link may be replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/fifo_reader.h"
#include "support/fixed_width.h"
#include "support/harness.h"
#include "support/program_run.h"
#include "support/tolvfile_records.h"
#include "support/vondrik_records.h"

namespace {

namespace fs = std::filesystem;

const std::string CLUB_LAYOUT = layoutRecord("NAME", "C", "8") + layoutRecord("SUM", "N", "5");
const std::string CLUB_DATA = "ANNA    12.5 BO      -1   ";
const std::string CLUB_CSV = "NAME,SUM\r\nANNA,12.5\r\nBO,-1\r\n";

// One 240-byte address: name and city, the rest blank.
std::string address(const std::string& name, const std::string& city) {
  return fit(name, 36) + std::string(36 * 3, ' ') + fit(city, 36) + std::string(60, ' ');
}

const std::string TWO_ADDRESSES_CSV = "NAME,\"CITY, ST\"\nCARL,ROME\nDORA,OSLO\n";

void writeClub() {
  writeFileBytes("CLUB.KV1", CLUB_LAYOUT);
  writeFileBytes("CLUB.KV2", CLUB_DATA);
}

bool isRoot() { return ::geteuid() == 0; }

// Every name in the current folder, in order.
std::vector<std::string> namesHere() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

fs::file_type typeOf(const std::string& name) { return fs::symlink_status(name).type(); }

// A private character device like the system's own (1,3 the null device, 1,7 the full one).
bool makeDevice(const std::string& name, unsigned minor) {
  return ::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

TEST(NamedFilesE2e, ExportsWriteIntoDevicesAndFifosAndNeverReplaceThem) {
  TestDir dir;
  writeClub();
  ASSERT_EQ(::mkfifo("p", 0644), 0);
  FifoReader reader("p");
  ProgramRun toFifo = runProgram("TOLVFILE", {"--export", "CLUB", "p"});
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  EXPECT_EQ(reader.finish(), CLUB_CSV);
  EXPECT_EQ(typeOf("p"), fs::file_type::fifo);

  // Nobody reads: an error at once, not a hang.
  writeFileBytes("LIST.ADR", address("ANNA", "ROME"));
  ProgramRun unread = runProgram("TOLVADDR", {"--export", "LIST", "p"});
  EXPECT_FALSE(unread.hung);
  EXPECT_EQ(unread.status, 1);
  EXPECT_EQ(unread.err, "TOLVADDR: writing p: no program reads the FIFO\n");
  EXPECT_EQ(typeOf("p"), fs::file_type::fifo);

  // The shell's pipes and descriptors.
  ProgramRun toStdout = runProgram("TOLVFILE", {"--export", "CLUB", "/dev/stdout"});
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, CLUB_CSV);
  ProgramRun toPipe = runCommand(
      {"bash", "-c", "\"$0\" --export CLUB >(wc -c > count.txt); wait", programPath("TOLVFILE")});
  EXPECT_EQ(toPipe.status, 0) << toPipe.err;
  // The count comes once wc has read the pipe to its end, which may be after bash has ended.
  for (int i = 0; i < 3000 && readFileBytes("count.txt").find('\n') == std::string::npos; ++i) usleep(10000);
  EXPECT_EQ(readFileBytes("count.txt"), std::to_string(CLUB_CSV.size()) + "\n");

  if (!isRoot()) GTEST_SKIP() << "device nodes need root: not tested as this user";
  ASSERT_TRUE(makeDevice("mynull", 3));
  ASSERT_TRUE(makeDevice("myfull", 7));
  ProgramRun toNull = runProgram("TOLVFILE", {"--export", "CLUB", "mynull"});
  EXPECT_EQ(toNull.status, 0) << toNull.err;
  EXPECT_EQ(typeOf("mynull"), fs::file_type::character);
  writeFileBytes("CARDS.VDK", cardBytes("A CARD"));
  ProgramRun toFull = runProgram("VONDRIK", {"--export", "CARDS", "myfull"});
  EXPECT_EQ(toFull.status, 1);
  EXPECT_EQ(toFull.err, "VONDRIK: writing myfull: No space left on device\n");
  EXPECT_EQ(typeOf("myfull"), fs::file_type::character);
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << entry.path();
  }
}

TEST(NamedFilesE2e, Prn2pdfWritesIntoDevicesAndFifos) {
  TestDir dir;
  writeFileBytes("P.OUT", "HELLO\r\n\f");
  ASSERT_EQ(::mkfifo("p", 0644), 0);
  FifoReader reader("p");
  ProgramRun toFifo = runProgram("PRN2PDF", {"P.OUT", "p"});
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  EXPECT_EQ(reader.finish().rfind("%PDF-", 0), 0u);
  EXPECT_EQ(typeOf("p"), fs::file_type::fifo);
  ProgramRun unread = runProgram("PRN2PDF", {"P.OUT", "p"});
  EXPECT_FALSE(unread.hung);
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.err.find("no program reads the FIFO"), std::string::npos) << unread.err;

  if (!isRoot()) GTEST_SKIP() << "device nodes need root: not tested as this user";
  ASSERT_TRUE(makeDevice("dn", 3));
  ProgramRun toNull = runProgram("PRN2PDF", {"P.OUT", "dn"});
  EXPECT_EQ(toNull.status, 0) << toNull.err;
  EXPECT_EQ(typeOf("dn"), fs::file_type::character);
  EXPECT_FALSE(fs::exists("dn.part"));
}

TEST(NamedFilesE2e, AnOutputThatIsALinkIsWrittenBehindIt) {
  TestDir dir;
  writeClub();
  fs::create_directory("real");
  writeFileBytes("real/old.csv", "old");
  fs::create_symlink("real/old.csv", "relative.csv");
  fs::create_symlink(fs::absolute("real/abs.csv"), "absolute.csv");
  writeFileBytes("real/abs.csv", "old");
  for (std::string link : {"relative.csv", "absolute.csv"}) {
    ProgramRun run = runProgram("TOLVFILE", {"--export", "CLUB", link});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(typeOf(link), fs::file_type::symlink) << link;
    EXPECT_EQ(readFileBytes(link), CLUB_CSV) << link;
  }
  // A link that leads nowhere is named, and nothing is made where it points.
  fs::create_symlink("real/missing.csv", "dangling.csv");
  ProgramRun dangling = runProgram("TOLVFILE", {"--export", "CLUB", "dangling.csv"});
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.err, "TOLVFILE: dangling.csv: a symbolic link to a missing file (real/missing.csv)\n");
  EXPECT_FALSE(fs::exists("real/missing.csv"));
  // PRN2PDF too.
  writeFileBytes("P.OUT", "HELLO\r\n\f");
  fs::create_symlink("real/doc.pdf", "doc.pdf");
  writeFileBytes("real/doc.pdf", "old");
  ProgramRun pdf = runProgram("PRN2PDF", {"P.OUT", "doc.pdf"});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(typeOf("doc.pdf"), fs::file_type::symlink);
  EXPECT_EQ(readFileBytes("real/doc.pdf").rfind("%PDF-", 0), 0u);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(".")) left.push_back(entry.path().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"./CLUB.KV1", "./CLUB.KV2", "./P.OUT", "./absolute.csv",
                                            "./dangling.csv", "./doc.pdf", "./real", "./real/abs.csv",
                                            "./real/doc.pdf", "./real/old.csv", "./relative.csv"}));
}

TEST(NamedFilesE2e, ADataFileThatIsALinkStaysALinkAndItsFileIsChanged) {
  TestDir dir;
  fs::create_directory("real");
  fs::create_directory("work");
  writeFileBytes("real/LIST.ADR", address("ANNA", "ROME"));
  fs::create_symlink("../real/LIST.ADR", "work/LIST.ADR");
  writeFileBytes("real/CARDS.VDK", cardBytes("FIRST"));
  fs::create_symlink(fs::absolute("real/CARDS.VDK"), "work/CARDS.VDK");
  writeFileBytes("work/two.csv", TWO_ADDRESSES_CSV);
  writeFileBytes("work/card.json", "[{\"lines\": [\"SECOND\"]}]");
  fs::current_path("work");
  ProgramRun addresses = runProgram("TOLVADDR", {"--import", "LIST", "two.csv"});
  EXPECT_EQ(addresses.status, 0) << addresses.err;
  ProgramRun cards = runProgram("VONDRIK", {"--import", "CARDS", "card.json"});
  EXPECT_EQ(cards.status, 0) << cards.err;
  fs::current_path("..");
  EXPECT_EQ(typeOf("work/LIST.ADR"), fs::file_type::symlink);
  EXPECT_EQ(typeOf("work/CARDS.VDK"), fs::file_type::symlink);
  EXPECT_EQ(readFileBytes("real/LIST.ADR"),
            address("ANNA", "ROME") + address("CARL", "ROME") + address("DORA", "OSLO"));
  EXPECT_EQ(readFileBytes("real/CARDS.VDK").size(), 2u * 2480);
  // The lock files stand beside the files locked.
  EXPECT_TRUE(fs::exists("real/LIST.ADR.LCK"));
  EXPECT_TRUE(fs::exists("real/CARDS.VDK.LCK"));
  EXPECT_FALSE(fs::exists("work/LIST.ADR.LCK"));
  // A data file to be made through a link that leads nowhere is refused, and not made.
  fs::create_symlink("../real/NEW.ADR", "work/NEW.ADR");
  fs::current_path("work");
  ProgramRun dangling = runProgram("TOLVADDR", {"--import", "NEW", "two.csv"});
  fs::current_path("..");
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.err, "TOLVADDR: NEW.ADR: a symbolic link to a missing file (../real/NEW.ADR)\n");
  EXPECT_FALSE(fs::exists("real/NEW.ADR"));
}

// Gives a file to a user id that has no name here (no account is made); false when not root.
void giveAway(const std::string& name, unsigned id, fs::perms mode) {
  ASSERT_EQ(::chown(name.c_str(), id, id), 0);
  fs::permissions(name, mode);
}

TEST(NamedFilesE2e, AFileReplacedByRootKeepsItsOwnerGroupAndMode) {
  if (!isRoot()) GTEST_SKIP() << "files of another user need root: not tested as this user";
  TestDir dir;
  constexpr unsigned USER = 4242;
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  writeFileBytes("LIST.ADR", address("ANNA", "ROME"));
  writeFileBytes("NOTES.VDK", cardBytes("FIRST"));
  writeFileBytes("two.csv", TWO_ADDRESSES_CSV);
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  giveAway("LIST.ADR", USER, mode);
  giveAway("NOTES.VDK", USER, mode);
  EXPECT_EQ(runProgram("TOLVADDR", {"--import", "LIST", "two.csv"}).status, 0);
  writeFileBytes("card.json", "[{\"lines\": [\"SECOND\"]}]");
  EXPECT_EQ(runProgram("VONDRIK", {"--import", "NOTES", "-"}, "card.json").status, 0);
  for (std::string name : {"LIST.ADR", "NOTES.VDK"}) {
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, USER) << name;
    EXPECT_EQ(st.st_gid, USER) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
  // The user goes on with the files.
  std::string id = std::to_string(USER);
  ProgramRun asUser = runCommand({"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups",
                                  programPath("TOLVADDR"), "--import", "LIST", "two.csv", "--keep-duplicates"});
  if (asUser.err.find("setpriv") != std::string::npos) GTEST_SKIP() << "setpriv: " << asUser.err;
  EXPECT_EQ(asUser.status, 0) << asUser.err;
  EXPECT_EQ(readFileBytes("LIST.ADR").size(), 5u * 240);
}

TEST(NamedFilesE2e, AFifoAtAWorkFileOrDataFileNameIsRefusedAtOnce) {
  TestDir dir;
  writeFileBytes("LIST.ADR", address("ANNA", "ROME"));
  writeFileBytes("two.csv", TWO_ADDRESSES_CSV);
  writeFileBytes("P.OUT", "HELLO\r\n\f");
  for (std::string fifo : {"LIST.ADR.new", "o.pdf.part", "FIFO.VDK"}) ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ProgramRun import = runProgram("TOLVADDR", {"--import", "LIST", "two.csv"});
  EXPECT_FALSE(import.hung);
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, "TOLVADDR: creating LIST.ADR.new: not a regular file\n");
  EXPECT_EQ(readFileBytes("LIST.ADR"), address("ANNA", "ROME"));
  ProgramRun pdf = runProgram("PRN2PDF", {"P.OUT", "o.pdf"});
  EXPECT_FALSE(pdf.hung);
  EXPECT_EQ(pdf.status, 1);
  EXPECT_NE(pdf.err.find("creating o.pdf.part: not a regular file"), std::string::npos) << pdf.err;
  EXPECT_FALSE(fs::exists("o.pdf"));
  writeFileBytes("card.json", "[{\"lines\": [\"SECOND\"]}]");
  for (std::vector<std::string> arguments : {std::vector<std::string>{"--export", "FIFO"},
                                             std::vector<std::string>{"--import", "FIFO", "card.json"}}) {
    ProgramRun run = runProgram("VONDRIK", arguments);
    EXPECT_FALSE(run.hung) << arguments[0];
    EXPECT_EQ(run.status, 1) << arguments[0];
    EXPECT_EQ(run.err, "VONDRIK: opening FIFO.VDK: not a regular file\n") << arguments[0];
  }
  for (std::string fifo : {"LIST.ADR.new", "o.pdf.part", "FIFO.VDK"}) EXPECT_EQ(typeOf(fifo), fs::file_type::fifo);
}

TEST(NamedFilesE2e, ALinkAtALockFileNameIsNeverFollowed) {
  TestDir dir;
  writeFileBytes("LIST.ADR", address("ANNA", "ROME"));
  writeFileBytes("two.csv", TWO_ADDRESSES_CSV);
  fs::create_symlink("some/where", "LIST.ADR.LCK");
  ProgramRun dangling = runProgram("TOLVADDR", {"--import", "LIST", "two.csv"});
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.err, "TOLVADDR: opening LIST.ADR.LCK: not a regular file\n");
  EXPECT_FALSE(fs::exists("some"));
  writeFileBytes("victim", "keep");
  fs::remove("LIST.ADR.LCK");
  fs::create_symlink(fs::absolute("victim"), "LIST.ADR.LCK");
  EXPECT_EQ(runProgram("TOLVADDR", {"--import", "LIST", "two.csv"}).status, 1);
  EXPECT_EQ(readFileBytes("LIST.ADR"), address("ANNA", "ROME"));
  EXPECT_EQ(readFileBytes("victim"), "keep");
}

// Runs a program of the suite as the user id given, without any groups.
ProgramRun runAs(unsigned id, const std::string& program, std::vector<std::string> arguments) {
  std::string number = std::to_string(id);
  arguments.insert(arguments.begin(), {"setpriv", "--reuid=" + number, "--regid=" + number,
                                       "--clear-groups", programPath(program)});
  return runCommand(arguments);
}

// A file the caller may not write: another user's 644 file when the test runs as root (which
// may write any file), the caller's own 444 file otherwise. The programs then run as that user.
class UnwritableFile : public testing::Test {
 protected:
  static constexpr unsigned USER = 4243;
  void SetUp() override {
    fs::permissions(".", fs::perms::all);  // a folder that everyone may write
  }
  void makeUnwritable(const std::string& name) {
    if (isRoot()) {
      fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    } else {
      fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
  }
  ProgramRun run(const std::string& program, const std::vector<std::string>& arguments) {
    return isRoot() ? runAs(USER, program, arguments) : runProgram(program, arguments);
  }
  TestDir dir;
};

TEST_F(UnwritableFile, IsExportedAllTheSame) {
  writeClub();
  writeFileBytes("LIST.ADR", address("ANNA", "ROME"));
  writeFileBytes("NOTES.VDK", cardBytes("A CARD"));
  for (std::string name : {"CLUB.KV1", "CLUB.KV2", "LIST.ADR", "NOTES.VDK"}) makeUnwritable(name);
  ProgramRun club = run("TOLVFILE", {"--export", "CLUB"});
  EXPECT_EQ(club.status, 0) << club.err;
  EXPECT_EQ(club.out, CLUB_CSV);
  ProgramRun list = run("TOLVADDR", {"--export", "LIST"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "NAME,COMPANY NAME,ADDRESS,ADDRESS 2,\"CITY, ST\",ZIP,PHONE\r\nANNA,,,,ROME,,\r\n");
  ProgramRun notes = run("VONDRIK", {"--export", "NOTES"});
  EXPECT_EQ(notes.status, 0) << notes.err;
  EXPECT_NE(notes.out.find("\"A CARD\""), std::string::npos) << notes.out;
  EXPECT_EQ(namesHere(), (std::vector<std::string>{"CLUB.KV1", "CLUB.KV2", "LIST.ADR", "NOTES.VDK"}));
}

TEST_F(UnwritableFile, IsNotSortedInPlace) {
  writeFileBytes("DATA.TXT", "b\na\n");
  makeUnwritable("DATA.TXT");
  struct stat before {};
  ASSERT_EQ(::stat("DATA.TXT", &before), 0);
  ProgramRun sort = run("SORTER", {"DATA.TXT"});
  EXPECT_EQ(sort.status, 1);
  EXPECT_NE((sort.out + sort.err).find("Open failure on output file\n"), std::string::npos) << sort.out << sort.err;
  EXPECT_EQ(readFileBytes("DATA.TXT"), "b\na\n");
  struct stat after {};
  ASSERT_EQ(::stat("DATA.TXT", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(namesHere(), std::vector<std::string>{"DATA.TXT"});
}

TEST(NamedFilesE2e, Prn2pdfPastAFileSizeLimitSaysSoAndLeavesNoWorkFile) {
  TestDir dir;
  std::string job;
  for (int page = 0; page < 40; ++page) job += "PAGE " + std::to_string(page) + " OF A LONG JOB\r\n\f";
  writeFileBytes("P.OUT", job);
  ProgramRun limited = runProgram("PRN2PDF", {"P.OUT", "o.pdf"}, "/dev/null", 4096);
  EXPECT_EQ(limited.status, 1) << "ended by a signal when -1";
  EXPECT_NE(limited.err.find("File too large"), std::string::npos) << limited.err;
  EXPECT_EQ(namesHere(), std::vector<std::string>{"P.OUT"});
}

TEST(NamedFilesE2e, Prn2pdfWillNotWriteOverItsInput) {
  TestDir dir;
  writeFileBytes("same.prn", "HELLO\r\n\f");
  fs::create_symlink("same.prn", "other.pdf");
  for (std::string output : {"same.prn", "./same.prn", "other.pdf"}) {
    ProgramRun run = runProgram("PRN2PDF", {"same.prn", output});
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_EQ(run.err, "PRN2PDF: will not write the document over its input same.prn\n") << output;
    EXPECT_EQ(readFileBytes("same.prn"), "HELLO\r\n\f");
  }
  EXPECT_EQ(typeOf("other.pdf"), fs::file_type::symlink);
}

}  // namespace
