// Scripted sessions of "PURGE FILE": which records stay, the order they keep, an incomplete last
// record, entering after a purge, and a full disk that leaves the address file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "sessions/addresser_session.h"
#include "storage/files.h"
#include "support/disk_space.h"

namespace {

// Ten records: 3, 6 and 9 deleted (blank fields, a kept tail), 5 without a city.
std::vector<std::string> tenRecords() {
  std::vector<std::string> records;
  for (int i = 1; i <= 10; ++i) {
    std::string n = std::to_string(i);
    std::string tail = "TAIL " + n;
    if (i % 3 == 0) {
      records.push_back(std::string(203, ' ') + fit(tail, 37));
    } else if (i == 5) {
      records.push_back(addressBytes({"NO CITY " + n, "CO " + n, n + " ROAD", "", "", "", ""}, tail));
    } else {
      records.push_back(
          addressBytes({"NAME " + n, "CO " + n, n + " ROAD", "", "TOWN " + n, "1000" + n, ""}, tail));
    }
  }
  return records;
}

std::string joined(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

class PurgeFile : public AddresserSession {
 protected:
  bool purge(TestConsole& t) {
    t.terminal.fkey(6);
    return !t.runUntilScriptEnds([&] { purgeScreen(t.con, state); });
  }
};

TEST_F(PurgeFile, TheScreenExplainsAndWaitsForSaveOrExit) {
  useAddressFile(joined(tenRecords()));
  tc.terminal.enter().type("Y").fkey(2);
  EXPECT_FALSE(returnsToMenu(purgeScreen));
  EXPECT_TRUE(centredAt(tc, 2, "PURGE FILE"));
  EXPECT_EQ(tc.row(5), "   When you delete addresses, they are erased, but the space which they");
  EXPECT_EQ(tc.row(6), "which they took up remains taken.");
  EXPECT_EQ(tc.row(7), "   This function removes blank addresses from the file, thus freeing up");
  EXPECT_EQ(tc.row(8), "addresses from the file, thus freeing up disk space.");
  EXPECT_TRUE(centredAt(tc, 12, "EXIT or SAVE to continue"));
  EXPECT_EQ(tc.terminal.beeps(), 3);

  TestConsole leave(addresserStyle());
  leave.terminal.fkey(1);
  EXPECT_FALSE(leave.runUntilScriptEnds([&] { purgeScreen(leave.con, state); }));
  EXPECT_EQ(addressFile(), joined(tenRecords()));
}

TEST_F(PurgeFile, DropsOnlyTheBlankedRecordsAndKeepsTheOthersInTheirOrder) {
  useAddressFile(joined(tenRecords()));
  EXPECT_TRUE(purge(tc));
  std::vector<std::string> kept;
  for (const std::string& r : tenRecords()) {
    if (r.substr(0, 203) != std::string(203, ' ')) kept.push_back(r);
  }
  ASSERT_EQ(kept.size(), 7u);
  EXPECT_EQ(addressFile(), joined(kept));
  EXPECT_EQ(state.recordCount, 7);
  EXPECT_FALSE(fileExists("TEST.$$$"));
  EXPECT_EQ(tc.textAt(14, 38, 4), " 10 ");
}

TEST_F(PurgeFile, AFileOfDeletedRecordsBecomesEmpty) {
  useAddressFile(std::string(203, ' ') + std::string(37, 'X') + std::string(240, ' '));
  EXPECT_TRUE(purge(tc));
  EXPECT_EQ(addressFile(), "");
  EXPECT_EQ(state.recordCount, 0);
}

TEST_F(PurgeFile, AnIncompleteLastRecordIsKeptPaddedWithBlanks) {
  const std::string whole = addressBytes({"ANN", "CO", "", "", "OSLO", "", ""});
  useAddressFile(whole + "BOB");
  EXPECT_TRUE(purge(tc));
  EXPECT_EQ(addressFile(), whole + fit("BOB", 240));
}

TEST_F(PurgeFile, AnAddressEnteredAfterAPurgeGoesToTheEndOfTheNewFile) {
  writeFileBytes("MAIL.ADR", joined(tenRecords()));
  tc.terminal.type("C").type("MAIL").enter();
  tc.terminal.type("G").fkey(6);
  tc.terminal.type("E").type("E");
  typeAddress(tc.terminal, {"NEW ONE", "NEW CO", "", "", "NEWTOWN", "", ""});
  tc.terminal.fkey(6).type("E");
  runAddresserProgram(tc);
  std::string bytes = readFileBytes("MAIL.ADR");
  ASSERT_EQ(bytes.size(), 8u * 240);
  EXPECT_EQ(bytes.substr(7 * 240), addressBytes({"NEW ONE", "NEW CO", "", "", "NEWTOWN", "", ""}));
  EXPECT_EQ(tc.textAt(7, 40, 18), "LAST ENTERED: # 8 ");
}

class PurgeOnAFullDisk : public testing::TestWithParam<DiskFull> {};

TEST_P(PurgeOnAFullDisk, LeavesTheAddressFileAsItWasAndReportsTheError) {
  TestDir dir;
  DiskSpace disk(GetParam(), dir.path());
  if (!disk.usable()) GTEST_SKIP() << "a small file system cannot be mounted here";
  // 200 records, every tenth deleted: the copy does not fit beside the file.
  std::string bytes;
  for (int i = 0; i < 200; ++i) {
    bytes += i % 10 == 0 ? std::string(240, ' ')
                         : addressBytes({"NAME " + std::to_string(i), "CO", "", "", "TOWN", "", ""});
  }
  writeFileBytes("MAIL.ADR", bytes);
  for (bool pressEnter : {false, true}) {
    SCOPED_TRACE(pressEnter ? "ENTER after the failure" : "at the failure");
    disk.fillUpTo(16 * 1024);
    TestConsole tc(addresserStyle());
    tc.terminal.type("C").type("MAIL").enter().type("G").fkey(6);
    if (pressEnter) tc.terminal.enter();
    runAddresserProgram(tc);
    disk.release();
    if (pressEnter) {
      EXPECT_TRUE(centredAt(tc, 2, "TOLVANE ADDRESSER (tm)"));
    } else {
      EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
      EXPECT_EQ(tc.terminal.beeps(), 3);
    }
    EXPECT_EQ(readFileBytes("MAIL.ADR"), bytes);
    EXPECT_FALSE(fileExists("MAIL.$$$"));
  }
}

INSTANTIATE_TEST_SUITE_P(Disk, PurgeOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);

}  // namespace

TEST(PurgeFileTest, AFifoUnderTheWorkFileNameIsRefusedWithoutWaiting) {
  TestDir dir;
  writeFileBytes("MAIL.ADR", joined(tenRecords()));
  ASSERT_EQ(::mkfifo("MAIL.$$$", 0644), 0);
  TestConsole tc(addresserStyle());
  tc.terminal.type("C").type("MAIL").enter().type("G").fkey(6);
  runAddresserProgram(tc);
  EXPECT_NE(tc.row(25).find("Dangerous error 75"), std::string::npos) << tc.screenText();
  EXPECT_EQ(readFileBytes("MAIL.ADR"), joined(tenRecords()));
  EXPECT_TRUE(std::filesystem::is_fifo("MAIL.$$$"));
}
