// Scripted sessions of "VONDRIK CARD ENTRY SYSTEM": the card number, the free-form page, the
// keywords, the values, the save question, and the cards on disk byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/disk_space.h"
#include "sessions/cards_session.h"

namespace {

const Key ESC = Key::character(KEY_ESC);

std::vector<std::string> cardsOf(const std::string& bytes) {
  std::vector<std::string> cards;
  for (size_t at = 0; at < bytes.size(); at += 2480) cards.push_back(bytes.substr(at, 2480));
  return cards;
}

}  // namespace

class CardEntry : public CardsSession {
 protected:
  // ESC on the page, F5 past the keywords and the values, F6 to save.
  void saveAsItStands() { keys().key(ESC).fkey(5).fkey(5).fkey(6); }
};

TEST_F(CardEntry, EnterOpensANewCardAfterTheLastAndSaveWritesIt) {
  writeFileBytes("NOTES.VDK", numberedCards(3));
  keys().enter();
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.textAt(25, 1, 5), "Cd# 4");
  // A blank page, the cursor flashing at (1, 1).
  EXPECT_EQ(tc.textAt(1, 2, 79), std::string(79, ' '));
  EXPECT_EQ(tc.row(21), centred("Enter information. Press ESC for keywords. (~ means end of line)"));

  keys().enter().type("abc");
  saveAsItStands();
  EXPECT_FALSE(runScreen(cardEntryScreen));
  ASSERT_EQ(notes().size(), 4u * 2480);
  std::vector<std::string> cards = cardsOf(notes());
  EXPECT_EQ(cards[3], cardBytes(pageOf({"ABC"})));
  EXPECT_EQ(cards[3].substr(1440, 160), std::string(160, ' '));
  EXPECT_EQ(notes().substr(0, 3 * 2480), numberedCards(3));
  EXPECT_EQ(state.currentCardNumber, 4);
}

TEST_F(CardEntry, TheCardNumberPrompt) {
  const std::string prompt = "Enter card number (ENTER for new card): ";
  writeFileBytes("NOTES.VDK", numberedCards(2));
  keys().type("0").enter().type("-1").enter().fkey(2);
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(tc.textAt(7, 20, 40), prompt) << "the prompt ends in column 59";
  EXPECT_EQ(tc.con.col(), 60);
  EXPECT_EQ(tc.textAt(2, centerColumn(25), 25), "VONDRIK CARD ENTRY SYSTEM");
  // "2.7" is card 2, shown with the number as typed.
  keys().type("2.7").enter();
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.textAt(1, 2, 5), "ARD 2");
  EXPECT_EQ(tc.textAt(25, 1, 6), "Cd#2.7");
  keys().fkey(1);
  EXPECT_FALSE(runScreen(cardEntryScreen));
  // The key bar at (25, 7) covers the end of a long number text.
  keys().type("1234").enter().key(Key::character(KEY_ESC));
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.textAt(25, 1, 9), "Cd#123  F");
}

TEST_F(CardEntry, AnExistingCardIsShownAndF1AnywhereLeavesItUnchanged) {
  std::string card2 = cardBytes("SECOND CARD", {"CAT", "DOG"}, {"10", "20"}, "RESERVED BYTES");
  writeFileBytes("NOTES.VDK", numberedCards(1) + card2);
  const std::vector<std::pair<const char*, std::function<void(ScriptedTerminal&)>>> exits = {
      {"on the page", [](ScriptedTerminal& t) { t.type("2").enter().type("XYZ").fkey(1).key(ESC).fkey(1); }},
      {"at a keyword", [](ScriptedTerminal& t) { t.type("2").enter().type("XYZ").key(ESC).type("BIRD").enter().fkey(1); }},
      {"at a value", [](ScriptedTerminal& t) { t.type("2").enter().key(ESC).fkey(5).type("99").enter().fkey(1); }},
      {"at the save question", [](ScriptedTerminal& t) { t.type("2").enter().key(ESC).fkey(5).fkey(5).fkey(1); }},
  };
  for (const auto& [what, keysOf] : exits) {
    SCOPED_TRACE(what);
    keysOf(keys());
    EXPECT_FALSE(runScreen(cardEntryScreen));
    EXPECT_EQ(notes(), numberedCards(1) + card2);
  }
  keys().type("2").enter();
  runScreen(cardEntryScreen);
  EXPECT_EQ(tc.textAt(1, 2, 10), "ECOND CARD");
  EXPECT_EQ(tc.textAt(22, 1, 20), "CAT             DOG ");
}

TEST_F(CardEntry, KeywordsAndValuesAtTheirOffsetsAndTheReservedBytesKept) {
  std::string reserved = fit("OWN RESERVED BYTES", 580);
  writeFileBytes("NOTES.VDK", cardBytes("OLD TEXT", {"K1"}, {}, reserved));
  keys().type("1").enter().type("NEW").key(ESC);
  for (int k = 1; k <= 10; ++k) keys().type("kw" + std::to_string(k)).enter();
  for (int k = 1; k <= 10; ++k) keys().type(std::to_string(k * 1.5)).enter();
  keys().fkey(6);
  EXPECT_FALSE(runScreen(cardEntryScreen));
  std::string card = notes();
  ASSERT_EQ(card.size(), 2480u);
  EXPECT_EQ(card.substr(0, 8), "NEW TEXT");
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(card.substr(1600 + 15 * (k - 1), 15), fit("KW" + std::to_string(k), 15));
    EXPECT_EQ(card.substr(1750 + 15 * (k - 1), 15), fit(std::to_string(k * 1.5), 15));
  }
  EXPECT_EQ(card.substr(1900), reserved);
}

TEST_F(CardEntry, ACardBeyondTheEndIsWrittenAfterBlankCards) {
  writeFileBytes("NOTES.VDK", numberedCards(1));
  keys().type("4").enter().type("FOUR");
  saveAsItStands();
  EXPECT_FALSE(runScreen(cardEntryScreen));
  std::vector<std::string> cards = cardsOf(notes());
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[1], std::string(2480, ' '));
  EXPECT_EQ(cards[2], std::string(2480, ' '));
  EXPECT_EQ(cards[3], cardBytes(pageOf({"FOUR"})));
}

TEST_F(CardEntry, TheStepsGoBackAndSkipAsTheKeysSay) {
  writeFileBytes("NOTES.VDK", cardBytes("ONE", {"A", "B", "C", "D", "E", "F"}, {"1", "2"}));
  struct StepCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    std::string help;  // the text on row 21 where the script ends
    int row, col;      // the cursor
  };
  const std::vector<StepCase> cases = {
      {"F2 at keyword 1 returns to the page", [](ScriptedTerminal& t) { t.key(ESC).fkey(2); }, 0,
       "Enter information. Press ESC for keywords. (~ means end of line)", 1, 1},
      {"F2 at keyword 2 goes to keyword 1", [](ScriptedTerminal& t) { t.key(ESC).enter().fkey(2); }, 0,
       "Enter keywords for this card.", 22, 1},
      {"F5 at keyword 4 goes to the values", [](ScriptedTerminal& t) { t.key(ESC).enter().enter().enter().fkey(5); },
       0, "Enter numerical values for this card.", 22, 1},
      {"F2 at value 1 returns to keyword 1", [](ScriptedTerminal& t) { t.key(ESC).fkey(5).fkey(2); }, 0,
       "Enter keywords for this card.", 22, 1},
      {"F5 at a value goes to the save question", [](ScriptedTerminal& t) { t.key(ESC).fkey(5).enter().fkey(5); },
       0, "Enter numerical values for this card.", 23, 50},
      {"F2 at the save question returns to value 1",
       [](ScriptedTerminal& t) { t.key(ESC).fkey(5).fkey(5).fkey(2); }, 0, "Enter numerical values for this card.",
       22, 1},
      {"ENTER, a letter and F3 at the save question beep",
       [](ScriptedTerminal& t) { t.key(ESC).fkey(5).fkey(5).enter().type("S").fkey(3); }, 3,
       "Enter numerical values for this card.", 23, 50},
      {"F3 and F6 at a keyword beep", [](ScriptedTerminal& t) { t.key(ESC).fkey(3).fkey(6); }, 2,
       "Enter keywords for this card.", 22, 1},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    tc.terminal.takeBeeps();
    keys().type("1").enter();
    c.keys(keys());
    EXPECT_TRUE(runScreen(cardEntryScreen));
    EXPECT_EQ(tc.terminal.takeBeeps(), c.beeps);
    EXPECT_EQ(tc.row(21), centred(c.help));
    EXPECT_EQ(tc.con.row(), c.row);
    EXPECT_EQ(tc.con.col(), c.col);
  }
  // Keywords skipped with F5 keep their values; the page typed over stays.
  keys().type("1").enter().type("T").key(ESC).type("X").enter().type("Y").enter().enter().fkey(5).fkey(5).fkey(6);
  EXPECT_FALSE(runScreen(cardEntryScreen));
  EXPECT_EQ(notes(), cardBytes(pageOf({"TNE"}), {"X", "Y", "C", "D", "E", "F"}, {"1", "2"}));
}

TEST_F(CardEntry, F4PrintsTheStoredCardAndSavesNothing) {
  std::string card2 = cardBytes("STORED TEXT", {"CAT"});
  writeFileBytes("NOTES.VDK", numberedCards(1) + card2);
  keys().type("2").enter().type("CHANGED").key(ESC).type("DOG").enter().fkey(4);
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.textAt(2, centerColumn(11), 11), "PRINT CARDS");
  EXPECT_EQ(tc.row(9), "") << "the number is not asked";
  keys().type("2").enter().type("CHANGED").key(ESC).type("DOG").enter().fkey(4).fkey(4).type("N");
  EXPECT_FALSE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.printer.bytes().substr(0, 11), "STORED TEXT");
  EXPECT_NE(tc.printer.bytes().find("CAT "), std::string::npos);
  EXPECT_EQ(notes(), numberedCards(1) + card2);
}

TEST_F(CardEntry, AFullDiskWhileSavingANewCardLeavesTheFileAsItWas) {
  writeFileBytes("NOTES.VDK", numberedCards(2));
  {
    FileSizeLimit limit(2 * 2480 + 1000);
    keys().type("M").fkey(1).type("C").enter().type("NEW");
    saveAsItStands();
    runProgram({"NOTES"});
  }
  EXPECT_NE(tc.row(25).find("Dangerous error 61  in 4102 ."), std::string::npos) << tc.screenText();
  EXPECT_EQ(notes(), numberedCards(2));
  // A gap of blank cards that does not fit is taken back too.
  {
    FileSizeLimit limit(4 * 2480);
    TestConsole run(cardsStyle());
    run.terminal.type("M").fkey(1).type("C").type("9").enter().type("NINE");
    run.terminal.key(ESC).fkey(5).fkey(5).fkey(6);
    run.runUntilScriptEnds([&] { runCardManager(run.con, {"NOTES"}); });
    EXPECT_NE(run.row(25).find("Dangerous error 61  in 4102 ."), std::string::npos) << run.screenText();
  }
  EXPECT_EQ(notes(), numberedCards(2));
}

TEST_F(CardEntry, CardEntryFromTheMenuWorksOnTheCardFileChosen) {
  writeFileBytes("NOTES.VDK", numberedCards(1));
  keys().type("M").fkey(1).type("c").enter().type("TWO");
  saveAsItStands();
  runProgram({"NOTES"});
  EXPECT_EQ(notes(), numberedCards(1) + cardBytes(pageOf({"TWO"})));
  EXPECT_NE(tc.screenText().find("VONDRIK Information Management System"), std::string::npos);
}

TEST_F(CardEntry, AnIncompleteLastCardIsKeptAndTheNewCardFollowsIt) {
  const std::string tail = std::string(1000, 'T');
  writeFileBytes("NOTES.VDK", numberedCards(2) + tail);
  keys().enter();
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.textAt(25, 1, 5), "Cd# 4");
  keys().enter().type("abc");
  saveAsItStands();
  EXPECT_FALSE(runScreen(cardEntryScreen));
  ASSERT_EQ(notes().size(), 4u * 2480);
  EXPECT_EQ(notes().substr(0, 2 * 2480 + 1000), numberedCards(2) + tail);
  EXPECT_EQ(notes().substr(2 * 2480 + 1000, 1480), std::string(1480, ' '));
  EXPECT_EQ(cardsOf(notes())[3], cardBytes(pageOf({"ABC"})));
}
