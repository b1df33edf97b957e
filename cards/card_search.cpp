// "CARD SEARCH FOR INFORMATION" (key F) looks for a phrase anywhere in the cards' page text;
// "KEYWORD LOCATION OF INFORMATION" (key K) looks at the ten keywords only, matching their
// beginning or any part of them. Both compare letters without their accents (a typed E finds
// E acute and e grave too). Both walk the card file from card 1 and show each matching
// card until the user stops or the file ends. Neither changes a file.
#include <functional>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "cards/card_display.h"
#include "cards/card_files.h"
#include "cards/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* PHRASE_TITLE = "CARD SEARCH FOR INFORMATION";
constexpr const char* PHRASE_LABEL = "Enter search word/phrase:    ";
constexpr int PHRASE_COLUMN = 38;
constexpr int PHRASE_LENGTH = 40;
constexpr const char* KEYWORD_TITLE = "KEYWORD LOCATION OF INFORMATION";
constexpr const char* KEYWORD_LABEL = "Enter keyword: ";
constexpr int KEYWORD_COLUMN = 41;
constexpr const char* MODE_QUESTION =
    "Do you wish to look for Beginning words only or Any string occurance? (B/A) ";
constexpr int PROMPT_ROW = 7;
constexpr int MODE_ROW = 9;

enum class SoughtAnswer { Search, Again, MainMenu };

// Reads the text sought into lastSought; ENTER keeps a lastSought that is not empty.
SoughtAnswer readSought(Console& con, CardsState& state, int column, int length) {
  con.locate(PROMPT_ROW, column);
  FieldResult answer = editField(con, std::string(static_cast<size_t>(length), 'X'), state.lastSought);
  if (answer.exitKey == ExitKey::Exit) return SoughtAnswer::MainMenu;
  if (answer.exitKey == ExitKey::Accept) {
    state.lastSought = answer.text;
    return SoughtAnswer::Search;
  }
  if (answer.exitKey == ExitKey::Empty && !state.lastSought.empty()) return SoughtAnswer::Search;
  con.beep();
  return SoughtAnswer::Again;
}

// Shows every card, from card 1 on, whose record the test accepts, until the user stops.
void showMatchingCards(Console& con, CardsState& state,
                       const std::function<bool(std::string_view)>& matches) {
  openCardFile(state);
  for (long n = 1; n <= state.cardCount; ++n) {
    std::string record = state.cardFile.read(n);
    if (!matches(record)) continue;
    if (showFoundCard(con, CardRecord::fromRecord(record), n) == FoundCardAnswer::Stop) return;
  }
}

// The keyword test: "B" the keyword begins with the text sought, "A" holds it anywhere. Each
// keyword is its whole 15 characters, trailing blanks included, so a longer text never matches.
// `sought` is already without its accents.
bool keywordMatches(std::string_view keyword, std::string_view sought, char matchMode) {
  std::string plain = cp437WithoutAccents(keyword);
  if (matchMode == 'B') {
    return sought.size() <= plain.size() && plain.compare(0, sought.size(), sought) == 0;
  }
  return plain.find(sought) != std::string::npos;
}

bool anyKeywordMatches(std::string_view record, std::string_view sought, char matchMode) {
  for (int k = 0; k < CARD_ITEM_COUNT; ++k) {
    std::string_view keyword = record.substr(KEYWORDS_OFFSET + CARD_ITEM_LENGTH * k, CARD_ITEM_LENGTH);
    if (keywordMatches(keyword, sought, matchMode)) return true;
  }
  return false;
}

enum class ModeAnswer { Chosen, AskKeywordAgain, MainMenu };

// The B/A question; a letter other than B or A asks it again.
ModeAnswer readMatchMode(Console& con, char& matchMode) {
  for (;;) {
    centerText(con, MODE_ROW, MODE_QUESTION);
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Exit) return ModeAnswer::MainMenu;
    if (answer.exitKey != ExitKey::Accept) {
      con.beep();
      return ModeAnswer::AskKeywordAgain;
    }
    if (answer.text == "B" || answer.text == "A") {
      matchMode = answer.text[0];
      return ModeAnswer::Chosen;
    }
    con.beep();
  }
}

}  // namespace

void findInformationScreen(Console& con, CardsState& state) {
  for (;;) {
    useScreenColours(con, 10, 5, 5, 7);
    drawScreenHead(con, PHRASE_TITLE);
    labelAt(con, PROMPT_ROW, PHRASE_LABEL);
    SoughtAnswer answer = readSought(con, state, PHRASE_COLUMN, PHRASE_LENGTH);
    if (answer == SoughtAnswer::MainMenu) return;
    if (answer == SoughtAnswer::Again) continue;
    const std::string sought = cp437WithoutAccents(state.lastSought);
    showMatchingCards(con, state, [&sought](std::string_view record) {
      return cp437WithoutAccents(record.substr(0, CARD_TEXT_LENGTH)).find(sought) != std::string::npos;
    });
    return;
  }
}

void keywordLocationScreen(Console& con, CardsState& state) {
  for (;;) {
    useScreenColours(con, 3, 0, 0, 3);
    drawScreenHead(con, KEYWORD_TITLE);
    labelAt(con, PROMPT_ROW, KEYWORD_LABEL);
    SoughtAnswer answer = readSought(con, state, KEYWORD_COLUMN, CARD_ITEM_LENGTH);
    if (answer == SoughtAnswer::MainMenu) return;
    if (answer == SoughtAnswer::Again) continue;
    char matchMode = 'B';
    ModeAnswer mode = readMatchMode(con, matchMode);
    if (mode == ModeAnswer::MainMenu) return;
    if (mode == ModeAnswer::AskKeywordAgain) continue;
    const std::string sought = cp437WithoutAccents(state.lastSought);
    showMatchingCards(con, state, [&sought, matchMode](std::string_view record) {
      return anyKeywordMatches(record, sought, matchMode);
    });
    return;
  }
}
