// Session tests of the addresser's lock on its address file: a file that another program has is
// refused at the start-up entry and at the file-name change (a beep, the message on row 24, the
// name asked again, nothing opened); the session's file stays locked from its entry to the end
// of the session, also while SORTER sorts it and after a purge.
#include "sessions/addresser_session.h"
#include "storage/file_lock.h"
#include "storage/files.h"

namespace {

const std::string IN_USE = "LIST is in use by another program.";

class AddressLockTest : public testing::Test {
 protected:
  void SetUp() override {
    listBytes = addressFileBytes(sampleAddresses());
    writeFileBytes("LIST.ADR", listBytes);
    ASSERT_TRUE(otherProgram.tryLock("LIST.ADR", 1));
  }

  // Keeps the screen as it was shown with the refusal on it; the other program ends then when
  // endOtherOnRefusal is set.
  void watchForTheRefusal(bool endOtherOnRefusal) {
    tc.terminal.watchPresents([this, endOtherOnRefusal](const Screen& screen) {
      if (!refusalScreen.empty() || screen.rowText(24).find(IN_USE) == std::string::npos) return;
      refusalScreen = screen.toString();
      if (endOtherOnRefusal) otherProgram.release();
    });
  }

  bool lockIsFree(const std::string& file) {
    FileLock probe;
    return probe.tryLock(file, 1);
  }

  TestDir dir;
  FileLock otherProgram;
  TestConsole tc{addresserStyle()};
  AddresserState state;
  std::string listBytes;
  std::string refusalScreen;
};

TEST_F(AddressLockTest, TheStartUpEntryAsksAgainAndTakesTheFileOnceTheOtherProgramHasEnded) {
  watchForTheRefusal(true);
  tc.terminal.type("LIST").enter().type("LIST").enter();
  EXPECT_FALSE(tc.runUntilScriptEnds([&] { startupFileNameEntry(tc.con, state); }));
  ASSERT_FALSE(refusalScreen.empty());
  EXPECT_NE(refusalScreen.find("Enter FILENAME for this session"), std::string::npos)
      << refusalScreen;
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(state.sessionName, "LIST");
  EXPECT_TRUE(state.addressFile.isOpen());
  EXPECT_EQ(state.recordCount, 3);
  EXPECT_EQ(state.addressLock.dataPath(), "LIST.ADR");
  EXPECT_FALSE(lockIsFree("LIST.ADR"));
  EXPECT_EQ(readFileBytes("LIST.ADR"), listBytes);
}

TEST_F(AddressLockTest, TheFileNameChangeToAFileInUseKeepsTheSessionOnItsOwnFile) {
  ASSERT_TRUE(switchAddressFile(state, "OLD"));
  watchForTheRefusal(false);
  tc.terminal.type("LIST").enter().fkey(1);
  EXPECT_FALSE(tc.runUntilScriptEnds([&] { menuFileNameEntry(tc.con, state); }));
  EXPECT_NE(refusalScreen.find("FILENAME ENTRY/CHANGE"), std::string::npos) << refusalScreen;
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(state.sessionName, "OLD");
  EXPECT_EQ(state.addressFile.path(), "OLD.ADR");
  EXPECT_EQ(state.addressLock.dataPath(), "OLD.ADR");
  EXPECT_FALSE(lockIsFree("OLD.ADR"));
  EXPECT_EQ(readFileBytes("LIST.ADR"), listBytes);
  // Changing to the file the session has already is no refusal.
  tc.terminal.type("OLD").enter();
  EXPECT_FALSE(tc.runUntilScriptEnds([&] { menuFileNameEntry(tc.con, state); }));
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  EXPECT_EQ(state.addressLock.dataPath(), "OLD.ADR");
}

TEST_F(AddressLockTest, TheSessionHoldsItsFileThroughSortAndPurgeUntilItEnds) {
  otherProgram.release();
  LockProbingRunner sorter;
  TestConsole program(addresserStyle(), &sorter);
  ASSERT_TRUE(switchAddressFile(state, "LIST"));
  // Sort by name, purge, and the main menu waits.
  program.terminal.type("S").type("N").type("G").fkey(6);
  program.runUntilScriptEnds([&] { runMainMenu(program.con, state); });
  EXPECT_TRUE(sorter.refusedWhileRunning);
  EXPECT_TRUE(sorter.inheritedWhileRunning);  // SORTER keeps it should the session be killed
  EXPECT_NE(program.screenText().find("TOLVANE ADDRESSER"), std::string::npos)
      << program.screenText();
  EXPECT_FALSE(lockIsFree("LIST.ADR"));
}

}  // namespace
