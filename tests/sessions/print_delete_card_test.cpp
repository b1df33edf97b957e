// Scripted sessions of "PRINT CARDS" and "DELETE CARD".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "sessions/cards_session.h"
#include "storage/file_lock.h"
#include "storage/files.h"
#include "support/disk_space.h"

namespace {

std::string cardsFixture(const std::string& name) {
  return readFileBytes(std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/cards/" + name);
}

const std::string HELLO_PAGE = fit("HELLO", 80) + "WORLD";

// The card of the golden printout: blank keywords, values 1 and 6.
std::string goldenCard() {
  return cardBytes(HELLO_PAGE, {}, {"10", "", "", "", "", "3.5"});
}

}  // namespace

class PrintCard : public CardsSession {};

TEST_F(PrintCard, PrintsTheCardAsOneJobWithOrWithoutAFormFeed) {
  struct FeedCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> answer;
    std::string after;  // the bytes after the printout
  };
  const std::vector<FeedCase> cases = {
      {"N", [](ScriptedTerminal& t) { t.type("n"); }, ""},
      {"Y", [](ScriptedTerminal& t) { t.type("Y"); }, "\f"},
      {"F1", [](ScriptedTerminal& t) { t.fkey(1); }, ""},
      {"ENTER and F6 beep first", [](ScriptedTerminal& t) { t.enter().fkey(6).type("Y"); }, "\f"},
  };
  writeFileBytes("NOTES.VDK", numberedCards(1) + goldenCard());
  for (const FeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    tc.printer.clear();
    int jobsBefore = tc.printer.jobs();
    keys().type("2").enter().fkey(4);
    c.answer(keys());
    EXPECT_FALSE(runScreen(printCardScreen));
    EXPECT_EQ(tc.printer.bytes(), cardsFixture("card_blank_keywords.prn") + c.after);
    EXPECT_EQ(tc.printer.jobs(), jobsBefore + 1);
    EXPECT_EQ(state.currentCardNumber, 2);
  }
  EXPECT_EQ(tc.textAt(2, centerColumn(11), 11), "PRINT CARDS");
  EXPECT_EQ(tc.textAt(14, centerColumn(11), 11), "PRINTING...");
  EXPECT_EQ(tc.textAt(17, centerColumn(17), 17), "Form feed? (Y/N) ");
  EXPECT_NE(tc.row(4), "");
  EXPECT_EQ(tc.terminal.beeps(), 2);
}

TEST_F(PrintCard, NumbersOutsideTheFileAndTheConfirmingQuestion) {
  struct NumberCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    bool printed;
  };
  const std::vector<NumberCase> cases = {
      {"3 of 2 cards", [](ScriptedTerminal& t) { t.type("3").enter(); }, 1, false},
      {"0", [](ScriptedTerminal& t) { t.type("0").enter(); }, 1, false},
      {"-1", [](ScriptedTerminal& t) { t.type("-1").enter(); }, 1, false},
      {"ENTER on the empty number", [](ScriptedTerminal& t) { t.enter(); }, 1, false},
      {"2.7 is card 2", [](ScriptedTerminal& t) { t.type("2.7").enter().fkey(4).type("N"); }, 0, true},
      {"ENTER at EXIT, BACK or PRINT", [](ScriptedTerminal& t) { t.type("1").enter().enter(); }, 1, false},
      {"F2 asks for the number again",
       [](ScriptedTerminal& t) { t.type("1").enter().fkey(2).type("2").enter().fkey(4).type("N"); }, 0,
       true},
  };
  writeFileBytes("NOTES.VDK", numberedCards(1) + goldenCard());
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    tc.printer.clear();
    tc.terminal.takeBeeps();
    c.keys(keys());
    EXPECT_EQ(runScreen(printCardScreen), !c.printed);
    EXPECT_EQ(tc.terminal.takeBeeps(), c.beeps);
    EXPECT_EQ(tc.printer.bytes(), c.printed ? cardsFixture("card_blank_keywords.prn") : "");
    if (!c.printed) {
      // Waiting for a number or for the answer again, in the field after the prompt.
      EXPECT_TRUE(tc.con.row() == 9 || tc.con.row() == 12) << tc.screenText();
    }
  }
}

TEST_F(PrintCard, FromCardEntryTheCurrentNumberIsPrintedWithoutAsking) {
  writeFileBytes("NOTES.VDK", numberedCards(1) + goldenCard());
  state.currentCardNumber = 2;
  keys().fkey(4).type("N");
  EXPECT_FALSE(runScreen(printCurrentCardScreen));
  EXPECT_EQ(tc.printer.bytes(), cardsFixture("card_blank_keywords.prn"));
  EXPECT_EQ(tc.row(9), "") << "no number asked";
  // A new card, not in the file yet: the number is asked for.
  state.currentCardNumber = 3;
  keys().idle(1);
  EXPECT_TRUE(runScreen(printCurrentCardScreen));
  EXPECT_EQ(tc.terminal.beeps(), 1);
  EXPECT_EQ(tc.textAt(9, centerColumn(19), 19), "Enter card number: ");
}

TEST_F(PrintCard, APrinterThatIsNotReadyReachesTheErrorHandler) {
  writeFileBytes("NOTES.VDK", goldenCard());
  tc.printer.failAfter(100);
  keys().type("M").fkey(1).type("P").type("1").enter().fkey(4);
  runProgram({"NOTES"});
  EXPECT_NE(tc.row(25).find("Dangerous error 25"), std::string::npos) << tc.screenText();
}

class DeleteCard : public CardsSession {};

TEST_F(DeleteCard, TheLaterCardsMoveDownAndNoWorkFileStays) {
  writeFileBytes("NOTES.VDK", numberedCards(4));
  keys().type("2").enter().type("y");
  EXPECT_FALSE(runScreen(deleteCardScreen));
  std::string expected = cardBytes("CARD 1") + cardBytes("CARD 3") + cardBytes("CARD 4");
  EXPECT_EQ(notes().size(), 7440u);
  EXPECT_EQ(notes(), expected);
  EXPECT_FALSE(std::filesystem::exists("TEMPFILE"));
  EXPECT_EQ(state.currentCardNumber, 2);
}

TEST_F(DeleteCard, TheCardIsShownOverTheScreenBeforeTheQuestion) {
  writeFileBytes("NOTES.VDK", numberedCards(2));
  keys().type("2").enter();
  EXPECT_TRUE(runScreen(deleteCardScreen));
  EXPECT_EQ(tc.row(1), "CARD 2");
  EXPECT_EQ(tc.row(2), "") << "the card covers the title";
  const std::string question = "Delete this card? (Y/N) ";
  EXPECT_EQ(tc.textAt(20, centerColumn(24), 24), question);
}

TEST_F(DeleteCard, AnswersAndFiles) {
  struct DeleteCase {
    const char* what;
    std::string before;
    std::function<void(ScriptedTerminal&)> keys;
    std::string after;
  };
  const std::string tail = "INCOMPLETE";
  const std::vector<DeleteCase> cases = {
      {"the only card", numberedCards(1), [](ScriptedTerminal& t) { t.type("1").enter().type("Y"); }, ""},
      {"N keeps the file", numberedCards(2), [](ScriptedTerminal& t) { t.type("1").enter().type("N"); },
       numberedCards(2)},
      {"F1 at the question", numberedCards(2), [](ScriptedTerminal& t) { t.type("1").enter().fkey(1); },
       numberedCards(2)},
      {"ENTER at the question beeps", numberedCards(2),
       [](ScriptedTerminal& t) { t.type("1").enter().enter().type("Y"); }, cardBytes("CARD 2")},
      {"3 of 2 beeps", numberedCards(2), [](ScriptedTerminal& t) { t.type("3").enter().fkey(1); },
       numberedCards(2)},
      {"an incomplete end is copied as it stands", numberedCards(2) + tail,
       [](ScriptedTerminal& t) { t.type("1").enter().type("Y"); }, cardBytes("CARD 2") + tail},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes("NOTES.VDK", c.before);
    c.keys(keys());
    EXPECT_FALSE(runScreen(deleteCardScreen));
    EXPECT_EQ(notes(), c.after);
  }
}

TEST_F(DeleteCard, ALeftOverWorkFileAddsNothing) {
  writeFileBytes("NOTES.VDK", numberedCards(3));
  writeFileBytes("TEMPFILE", numberedCards(5));
  keys().type("3").enter().type("Y");
  EXPECT_FALSE(runScreen(deleteCardScreen));
  EXPECT_EQ(notes(), numberedCards(2));
  EXPECT_FALSE(std::filesystem::exists("TEMPFILE"));
}

TEST_F(DeleteCard, AFullDiskLeavesTheCardFileAsItWas) {
  std::string before = numberedCards(4);
  writeFileBytes("NOTES.VDK", before);
  {
    FileSizeLimit limit(2480);  // the copy of three cards does not fit
    keys().type("M").fkey(1).type("D").type("1").enter().type("Y");
    runProgram({"NOTES"});
  }
  EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
  EXPECT_EQ(notes(), before);
  EXPECT_FALSE(std::filesystem::exists("TEMPFILE"));
}

TEST_F(DeleteCard, AWorkFileThatAnotherProgramIsWritingIsLeftAlone) {
  // Another VONDRIK, deleting a card of another card file in this folder, is half-way through
  // its copy: it holds the work file's lock and TEMPFILE holds the cards it has copied so far.
  writeFileBytes("CLUB.VDK", numberedCards(3));
  writeFileBytes("TEMPFILE", numberedCards(1));
  FileLock otherProgram;
  ASSERT_TRUE(otherProgram.tryLock("TEMPFILE", 1));
  writeFileBytes("NOTES.VDK", numberedCards(4));
  keys().type("M").fkey(1).type("D").type("2").enter().type("Y");
  runProgram({"NOTES"});
  EXPECT_NE(tc.row(25).find("Dangerous error 55"), std::string::npos) << tc.screenText();
  EXPECT_EQ(notes(), numberedCards(4));
  EXPECT_EQ(readFileBytes("TEMPFILE"), numberedCards(1)) << "the other program's copy";
  EXPECT_EQ(readFileBytes("CLUB.VDK"), numberedCards(3));

  // Once the other program is done, the card is deleted.
  otherProgram.release();
  std::filesystem::remove("TEMPFILE");
  TestConsole run(cardsStyle());
  run.terminal.type("M").fkey(1).type("D").type("2").enter().type("Y");
  run.runUntilScriptEnds([&] { runCardManager(run.con, {"NOTES"}); });
  EXPECT_EQ(notes(), cardBytes("CARD 1") + cardBytes("CARD 3") + cardBytes("CARD 4"));
  EXPECT_FALSE(std::filesystem::exists("TEMPFILE"));
}

TEST_F(DeleteCard, AFifoUnderTheWorkFileNameIsRefusedWithoutWaiting) {
  writeFileBytes("NOTES.VDK", numberedCards(3));
  ASSERT_EQ(::mkfifo("TEMPFILE", 0644), 0);
  keys().type("M").fkey(1).type("D").type("2").enter().type("Y");
  runProgram({"NOTES"});
  EXPECT_NE(tc.row(25).find("Dangerous error 75"), std::string::npos) << tc.screenText();
  EXPECT_EQ(notes(), numberedCards(3));
  EXPECT_TRUE(std::filesystem::is_fifo("TEMPFILE"));
}
