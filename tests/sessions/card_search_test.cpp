// Scripted sessions of "CARD SEARCH FOR INFORMATION" and "KEYWORD LOCATION OF INFORMATION".
#include <gtest/gtest.h>

#include <functional>

#include "cards/card_transfer.h"
#include "sessions/cards_session.h"

namespace {

// The text of a card with the words at a line and column of its page.
std::string pageWith(int line, int column, const std::string& words) {
  std::string page(1600, ' ');
  page.replace(static_cast<size_t>((line - 1) * 80 + column - 1), words.size(), words);
  return page.substr(0, 1600);
}

}  // namespace

class CardSearch : public CardsSession {
 protected:
  // Records the number of each card shown, in the order shown.
  void watchShownCards() {
    keys().watchPresents([this](const Screen& screen) {
      std::string row = screen.rowText(25);
      if (row.rfind("Card # ", 0) != 0) return;
      long n = std::stol(row.substr(7));
      if (shown.empty() || shown.back() != n) shown.push_back(n);
    });
  }
  std::vector<long> shown;
};

TEST_F(CardSearch, PhraseShowsEachMatchingCardInTurn) {
  std::string bytes;
  for (int n = 1; n <= 5; ++n) {
    std::string page = pageWith(1, 1, "CARD " + std::to_string(n));
    if (n == 2) page = pageWith(10, 5, "THE RED FOX");
    // Line 3 ends in "RE" (columns 79-80); line 4 begins with "D FOX".
    if (n == 5) page = pageWith(3, 79, "RED FOX");
    bytes += cardBytes(page, {"ANIMAL", "", "", "", "", "", "", "", "", "K10"}, {"12", "", "", "", "", "", "", "", "", "7"});
  }
  writeFileBytes("NOTES.VDK", bytes);
  watchShownCards();
  keys().type("red fox").enter();
  EXPECT_TRUE(runScreen(findInformationScreen));
  EXPECT_EQ(state.lastSought, "RED FOX");
  // The card page from row 1, keywords on rows 21-22 and values on rows 23-24.
  EXPECT_EQ(tc.textAt(10, 5, 11), "THE RED FOX");
  EXPECT_EQ(tc.textAt(21, 1, 16), "ANIMAL          ");
  EXPECT_EQ(tc.textAt(22, 65, 15), "K10            ");
  EXPECT_EQ(tc.textAt(23, 1, 2), "12");
  EXPECT_EQ(tc.textAt(24, 65, 1), "7");
  EXPECT_EQ(tc.textAt(25, 1, 9), "Card # 2 ");
  const std::string prompt = " Press C to continue, S to stop ";
  EXPECT_EQ(tc.textAt(25, centerColumn(32), 32), prompt);
  EXPECT_EQ(shown, (std::vector<long>{2}));

  // "C" goes on to card 5, where the phrase runs from line 3 into line 4; ENTER searches for
  // the phrase kept, and after the last match any key returns to the main menu.
  shown.clear();
  keys().enter().type("C");
  EXPECT_TRUE(runScreen(findInformationScreen));
  EXPECT_EQ(shown, (std::vector<long>{2, 5}));
  EXPECT_EQ(tc.textAt(3, 79, 2), "RE");
  EXPECT_EQ(tc.textAt(4, 1, 5), "D FOX");
  shown.clear();
  keys().enter().type("CX");
  EXPECT_FALSE(runScreen(findInformationScreen));
  EXPECT_EQ(shown, (std::vector<long>{2, 5}));
  EXPECT_EQ(tc.terminal.beeps(), 0);
}

TEST_F(CardSearch, PhraseRulesAndAnswers) {
  struct PhraseCase {
    const char* what;
    std::string lastSought;
    std::function<void(ScriptedTerminal&)> keys;
    std::vector<long> shown;
    bool returned;  // the screen returned to the main menu by itself
    int beeps;
  };
  const std::vector<PhraseCase> cases = {
      {"S at the first match stops", "", [](ScriptedTerminal& t) { t.type("CAT").enter().type("s"); },
       {1}, true, 0},
      {"stored lower-case letters are not found by typed ones", "",
       [](ScriptedTerminal& t) { t.type("dog").enter(); }, {}, true, 0},
      {"blanks typed after a phrase belong to it", "",
       [](ScriptedTerminal& t) { t.type("CAT ").enter().type("C"); }, {3}, true, 0},
      {"ENTER with nothing sought before beeps", "",
       [](ScriptedTerminal& t) { t.enter().fkey(1); }, {}, true, 1},
      {"F2 beeps and asks again", "CAT", [](ScriptedTerminal& t) { t.fkey(2).fkey(1); }, {}, true, 1},
  };
  writeFileBytes("NOTES.VDK", cardBytes("CATS") + cardBytes("dog") + cardBytes("A CAT SAT"));
  for (const PhraseCase& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    tc.terminal.takeBeeps();
    state.lastSought = c.lastSought;
    watchShownCards();
    c.keys(keys());
    EXPECT_EQ(!runScreen(findInformationScreen), c.returned);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(tc.terminal.takeBeeps(), c.beeps);
  }
}

TEST_F(CardSearch, AnEmptyCardFileShowsNothing) {
  writeFileBytes("NOTES.VDK", "");
  keys().type("CAT").enter();
  EXPECT_FALSE(runScreen(findInformationScreen));
  EXPECT_EQ(tc.textAt(2, centerColumn(27), 27), "CARD SEARCH FOR INFORMATION");
  EXPECT_EQ(tc.textAt(7, 11, 29), std::string("Enter search word/phrase:    ").substr(0, 27) + "CA");
  keys().type("CAT").enter().type("A");
  EXPECT_FALSE(runScreen(keywordLocationScreen));
}

TEST_F(CardSearch, KeywordBeginningOrAnywhere) {
  struct KeywordCase {
    std::string typed;
    std::string mode;
    std::vector<long> shown;
  };
  const std::vector<KeywordCase> cases = {
      {"CAT", "B", {1, 2}},
      {"CAT", "b", {1, 2}},
      {"CAT", "A", {1, 2, 3}},
      {"CAT ", "B", {1}},
      {"CAT ", "A", {1, 3}},
      {"BOB", "B", {3}},
      {"HORSE", "A", {}},
  };
  writeFileBytes("NOTES.VDK", cardBytes("ONE", {"DOG", "CAT"}) +
                                  cardBytes("TWO", {"", "", "", "", "", "", "", "", "", "CATALOG"}) +
                                  cardBytes("THREE", {"BOBCAT", "BOBCAT"}));
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE("'" + c.typed + "' " + c.mode);
    shown.clear();
    watchShownCards();
    keys().type(c.typed).enter().type(c.mode).type(std::string(c.shown.size(), 'C'));
    EXPECT_FALSE(runScreen(keywordLocationScreen));
    EXPECT_EQ(shown, c.shown) << "each matching card is shown once";
    EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  }
}

TEST_F(CardSearch, APhraseLongerThanAKeywordIsOfferedButMatchesNoKeyword) {
  std::string phrase = "CATALOG OF ALL CATS.";  // 20 characters
  writeFileBytes("NOTES.VDK", cardBytes(phrase, {"CATALOG OF ALL", "CATALOG OF ALL "}));
  keys().type(phrase).enter().type("X");
  EXPECT_FALSE(runScreen(findInformationScreen));
  EXPECT_EQ(state.lastSought, phrase);
  for (const char* mode : {"B", "A"}) {
    SCOPED_TRACE(mode);
    watchShownCards();
    shown.clear();
    keys().enter().type(mode);
    EXPECT_FALSE(runScreen(keywordLocationScreen));
    EXPECT_EQ(shown, std::vector<long>{});
  }
  // The keyword field shows the first 15 characters of what it offers.
  keys().idle(1);
  runScreen(keywordLocationScreen);
  EXPECT_EQ(tc.textAt(7, 25, 15), "Enter keyword: ");
  EXPECT_EQ(tc.textAt(7, 41, 15), phrase.substr(0, 15));
}

TEST_F(CardSearch, TheBeginningOrAnyQuestion) {
  const std::string question =
      "Do you wish to look for Beginning words only or Any string occurance? (B/A) ";
  writeFileBytes("NOTES.VDK", cardBytes("ONE", {"CAT"}));
  // ENTER at the question beeps and asks for the keyword again.
  keys().type("CAT").enter().enter();
  EXPECT_TRUE(runScreen(keywordLocationScreen));
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(tc.row(9), "") << "the screen started again";
  EXPECT_EQ(tc.con.row(), 7);
  // "X" beeps and asks the question again; the keyword stays.
  keys().type("CAT").enter().type("X");
  EXPECT_TRUE(runScreen(keywordLocationScreen));
  EXPECT_EQ(tc.terminal.takeBeeps(), 1);
  int length = static_cast<int>(question.size());
  EXPECT_EQ(tc.textAt(9, centerColumn(length), length), question);
  EXPECT_EQ(tc.con.row(), 9);
  EXPECT_EQ(tc.con.col(), centerColumn(length) + length);
  EXPECT_EQ(tc.textAt(2, centerColumn(31), 31), "KEYWORD LOCATION OF INFORMATION");
  // F1 there returns to the main menu.
  keys().type("CAT").enter().fkey(1);
  EXPECT_FALSE(runScreen(keywordLocationScreen));
}

// A card imported with accents is found by its words typed without them, in the page and in
// the keywords.
TEST_F(CardSearch, FindsImportedAccentedWordsTypedWithoutTheirAccents) {
  writeFileBytes("NOTES.VDK", cardBytes("CARD ONE", {"MULLER"}));
  ImportProblems problems("in.json");
  importCardsJson(state, "[{\"lines\": [\"Herr J\\u00fcrgen M\\u00fcller, Gen\\u00e8ve\"], "
                         "\"keywords\": [\"M\\u00fcller\", \"cr\\u00e8me br\\u00fbl\\u00e9e\"]}]", problems);
  ASSERT_TRUE(problems.empty());
  state.closeAllFiles();
  struct Search {
    std::string typed;
    std::vector<long> shown;
  };
  for (const Search& s : std::vector<Search>{{"JURGEN MULLER", {2}}, {"GENEVE", {2}}, {"MULLER", {2}}}) {  // the page only
    SCOPED_TRACE(s.typed);
    shown.clear();
    watchShownCards();
    keys().type(s.typed).enter().type(std::string(s.shown.size(), 'C'));
    EXPECT_FALSE(runScreen(findInformationScreen));
    EXPECT_EQ(shown, s.shown);
  }
  for (const Search& s : std::vector<Search>{{"MULLER", {1, 2}}, {"CREME B", {2}}, {"BRULEE", {}}}) {
    SCOPED_TRACE(s.typed);
    shown.clear();
    watchShownCards();
    keys().type(s.typed).enter().type("B").type(std::string(s.shown.size(), 'C'));
    EXPECT_FALSE(runScreen(keywordLocationScreen));
    EXPECT_EQ(shown, s.shown);
  }
  shown.clear();
  watchShownCards();
  keys().type("BRULEE").enter().type("A").type("C");
  EXPECT_FALSE(runScreen(keywordLocationScreen));
  EXPECT_EQ(shown, std::vector<long>{2});
}
