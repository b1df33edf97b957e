// Session tests of the card manager's lock on its card file: each function of the main menu
// takes it as it starts; while another program has the file, the function's key beeps and the
// menu says why on its footer, with nothing written; once the other program has ended, the key
// starts the function at once; the menu lets the lock go again.
#include "sessions/cards_session.h"
#include "storage/file_lock.h"
#include "support/disk_space.h"

namespace {

const std::string IN_USE = "NOTES is in use by another program.";

struct CardFunction {
  std::string name;
  char key;
  std::string title;
};

std::ostream& operator<<(std::ostream& out, const CardFunction& f) { return out << f.name; }

const std::vector<CardFunction> FUNCTIONS = {
    {"CardEntry", 'C', "VONDRIK CARD ENTRY SYSTEM"},
    {"FindInformation", 'F', "CARD SEARCH FOR INFORMATION"},
    {"KeywordLocation", 'K', "KEYWORD LOCATION OF INFORMATION"},
    {"PrintCard", 'P', "PRINT CARDS"},
    {"ReportGenerator", 'R', "VONDRIK REPORT GENERATION SYSTEM"},
    {"TemplateCreator", 'T', "TEMPLATE DESIGN SYSTEM"},
    {"DeleteCard", 'D', "DELETE CARD"},
};

class CardLockTest : public CardsSession, public testing::WithParamInterface<CardFunction> {
 protected:
  void SetUp() override {
    writeFileBytes("NOTES.VDK", numberedCards(2));
    ASSERT_TRUE(otherProgram.tryLock("NOTES.VDK", 1));
    filesBefore = filesHere();
  }
  std::string key() { return std::string(1, GetParam().key); }

  FileLock otherProgram;
  std::vector<std::string> filesBefore;
};

TEST_P(CardLockTest, IsRefusedOnTheMenuWhileTheOtherProgramHasTheCardFile) {
  keys().type(key());
  EXPECT_TRUE(runMenu());
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_TRUE(centredOnRow(tc, 2, "VONDRIK Information Management System")) << tc.screenText();
  EXPECT_TRUE(centredOnRow(tc, 23, IN_USE)) << tc.screenText();
  EXPECT_EQ(tc.screenText().find(GetParam().title), std::string::npos);
  EXPECT_FALSE(state.cardLock.isHeld());
  EXPECT_EQ(notes(), numberedCards(2));
  EXPECT_EQ(filesHere(), filesBefore);
  // The footer band keeps its frame around the message.
  std::string shade;
  for (int c = 1; c <= 80; ++c) shade += "▒";
  EXPECT_EQ(tc.textAt(23, 1, 1), "▒");
  EXPECT_EQ(tc.textAt(23, 80, 1), "▒");
  EXPECT_EQ(tc.row(24), shade);
}

TEST_P(CardLockTest, StartsAtOnceOnceTheOtherProgramHasEnded) {
  int beepsAtRefusal = -1;
  tc.terminal.watchPresents([&](const Screen& screen) {
    if (!otherProgram.isHeld() || screen.rowText(23).find(IN_USE) == std::string::npos) return;
    beepsAtRefusal = tc.terminal.beeps();
    otherProgram.release();
  });
  keys().type(key()).type(key());
  EXPECT_TRUE(runMenu());
  EXPECT_EQ(beepsAtRefusal, 1);
  EXPECT_NE(tc.screenText().find(GetParam().title), std::string::npos) << tc.screenText();
  EXPECT_EQ(state.cardLock.dataPath(), "NOTES.VDK");
  FileLock third;
  EXPECT_FALSE(third.tryLock("NOTES.VDK", 1));
}

INSTANTIATE_TEST_SUITE_P(EveryCardFunction, CardLockTest, testing::ValuesIn(FUNCTIONS),
                         testing::PrintToStringParamName());

class CardLockMenuTest : public CardsSession {};

TEST_F(CardLockMenuTest, TheMenuLetsGoOfTheCardFileAndTheFileNameEntryNeedsNoLock) {
  writeFileBytes("NOTES.VDK", numberedCards(2));
  // Keyword location, left at once with F1, then the file-name entry while another program
  // has the file: choosing a card file is not working on it.
  keys().type("K").fkey(1);
  EXPECT_TRUE(runMenu());
  EXPECT_TRUE(centredOnRow(tc, 2, "VONDRIK Information Management System")) << tc.screenText();
  EXPECT_FALSE(state.cardLock.isHeld());
  FileLock other;
  ASSERT_TRUE(other.tryLock("NOTES.VDK", 1));
  keys().type("E");
  EXPECT_TRUE(runMenu());
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  EXPECT_TRUE(centredOnRow(tc, 2, "VONDRIK FILE NAME ENTRY")) << tc.screenText();
}

}  // namespace
