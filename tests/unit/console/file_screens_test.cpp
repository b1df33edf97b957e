// The refusal that a screen shows when another program has a data file.
#include "console/file_screens.h"

#include "support/harness.h"

namespace {

constexpr int LOC = 9999;

class FileScreensTest : public testing::Test {
 protected:
  TestDir dir;
};

TEST_F(FileScreensTest, TheRefusalBeepsAndShowsTheMessageRowWithoutMovingTheCursor) {
  FileLock other;
  ASSERT_TRUE(other.tryLock("STAFF.KV2", LOC));
  TestConsole tc;
  tc.con.colors = ColorScheme{3, 1, 7, 4, true};
  tc.con.printAt(24, 1, std::string(79, '#'));
  tc.con.locate(7, 40);
  tc.con.fieldColors();
  FileLock mine;
  EXPECT_FALSE(lockForScreen(tc.con, mine, "STAFF.KV2", "STAFF", LOC));
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.row(24), std::string(22, ' ') + "STAFF is in use by another program.");
  EXPECT_EQ(tc.con.screen().cell(24, 23).fg, 3);  // in the screen colours
  EXPECT_EQ(tc.con.row(), 7);
  EXPECT_EQ(tc.con.col(), 40);
  EXPECT_EQ(tc.con.screen().fg(), 7);
  other.release();
  EXPECT_TRUE(lockForScreen(tc.con, mine, "STAFF.KV2", "STAFF", LOC));
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
}

}  // namespace
