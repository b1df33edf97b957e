// "PRINT MAILING LABLES": the range of records, the layout and, for envelopes, the feed and the
// return address, each remembered for the next run, then "Press EXIT, BACK or PRINT".
#include <optional>
#include <string>
#include <string_view>

#include "addresser/address_file.h"
#include "addresser/label_printing.h"
#include "addresser/screens.h"
#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "storage/files.h"

namespace {

constexpr const char* TITLE = "PRINT MAILING LABLES";
constexpr std::string_view RECORD_MASK = "99999";

// The steps of the questions, in order.
enum class Step { First, Last, Type, Feed, ReturnAddress, Confirm, Print, MainMenu };

struct Range {
  long first = 1;
  long last = 0;
  std::string firstText = "1";
  std::string lastText;
};

// A typed record number that the range takes: a whole number from lowest to the record count.
std::optional<long> rangeNumber(const std::string& typed, long lowest, long count) {
  std::optional<long> n = wholeNumberOf(typed);
  if (!n || !takesRecordNumber(*n, lowest, count)) return std::nullopt;
  return n;
}

Step askFirst(Console& con, long count, Range& range) {
  for (;;) {
    centerText(con, 7, "Start printing at what record (ENTER for 1): ");
    FieldResult answer = editField(con, RECORD_MASK, range.firstText);
    if (answer.exitKey == ExitKey::Exit) return Step::MainMenu;
    if (answer.exitKey == ExitKey::Empty) return Step::Last;
    // A refused number is taken neither as the value nor as the text offered next.
    std::optional<long> n;
    if (answer.exitKey == ExitKey::Accept) n = rangeNumber(answer.text, 1, count);
    if (n) {
      range.first = *n;
      range.firstText = answer.text;
      return Step::Last;
    }
    con.beep();
  }
}

Step askLast(Console& con, long count, Range& range) {
  for (;;) {
    centerText(con, 8, "End printing at what record (ENTER for END): ");
    FieldResult answer = editField(con, RECORD_MASK, range.lastText);
    if (answer.exitKey == ExitKey::Exit) return Step::MainMenu;
    if (answer.exitKey == ExitKey::Back) return Step::First;
    // ENTER keeps the last record, unless the first has been moved past it since. An empty
    // file has no records to print: its range is 1 to 0.
    if (answer.exitKey == ExitKey::Empty && (range.last >= range.first || count == 0)) {
      return Step::Type;
    }
    std::optional<long> n;
    if (answer.exitKey == ExitKey::Accept) n = rangeNumber(answer.text, range.first, count);
    if (n) {
      range.last = *n;
      range.lastText = answer.text;
      return Step::Type;
    }
    con.beep();
  }
}

// A one-letter question with a remembered answer: F1 leaves, F2 goes back, ENTER keeps the
// answer, a letter among the allowed ones becomes the answer; anything else beeps.
Step askLetter(Console& con, int row, const char* question, const std::string& letters,
               std::string& answer, Step back, Step next) {
  for (;;) {
    centerText(con, row, question);
    FieldResult typed = editField(con, "X", answer);
    if (typed.exitKey == ExitKey::Exit) return Step::MainMenu;
    if (typed.exitKey == ExitKey::Back) return back;
    if (typed.exitKey == ExitKey::Empty) return next;
    if (typed.exitKey == ExitKey::Accept && letters.find(typed.text) != std::string::npos) {
      answer = typed.text;
      return next;
    }
    con.beep();
  }
}

Step askType(Console& con, AddresserState& state) {
  Step step = askLetter(con, 10, "Print to Lables, Envelopes or 3-across (L/E/3): ", "LE3",
                        state.printType, Step::Last, Step::Feed);
  if (step == Step::Feed && state.printType != "E") return Step::Confirm;
  return step;
}

Step askFeed(Console& con, AddresserState& state) {
  return askLetter(con, 12, "Feed type Manual or Automatic (M/A): ", "MA", state.feedType,
                   Step::Type, Step::ReturnAddress);
}

// Asked only when there is a settings file to take the return address from; otherwise the
// remembered answer stands.
Step askReturnAddress(Console& con, AddresserState& state) {
  if (!fileExists(SETTINGS_FILE)) return Step::Confirm;
  return askLetter(con, 16, "Print return address? (Y/N) ", "YN", state.returnAddressWanted,
                   Step::Feed, Step::Confirm);
}

Step confirmPrint(Console& con) {
  centerText(con, 20, "Press EXIT, BACK or PRINT");
  ExitKey key = confirmExitBackOr(con, ExitKey::Print);
  if (key == ExitKey::Exit) return Step::MainMenu;
  if (key == ExitKey::Back) return Step::Type;
  return Step::Print;
}

// Runs the questions; returns false when the user leaves for the main menu.
bool askQuestions(Console& con, AddresserState& state, Range& range) {
  Step step = Step::First;
  for (;;) {
    switch (step) {
      case Step::First: step = askFirst(con, state.recordCount, range); break;
      case Step::Last: step = askLast(con, state.recordCount, range); break;
      case Step::Type: step = askType(con, state); break;
      case Step::Feed: step = askFeed(con, state); break;
      case Step::ReturnAddress: step = askReturnAddress(con, state); break;
      case Step::Confirm: step = confirmPrint(con); break;
      case Step::Print: return true;
      case Step::MainMenu: return false;
    }
  }
}

}  // namespace

void printLabelsScreen(Console& con, AddresserState& state) {
  drawScreenHead(con, TITLE);
  // The count is taken afresh from the file.
  openAddressFile(state);
  Range range;
  range.last = state.recordCount;
  // From 10,000 records on, the count is offered without its sign blank, which the field has
  // no room for.
  range.lastText =
      fieldNumberText(numberText(static_cast<double>(state.recordCount)), RECORD_MASK.size());
  if (!askQuestions(con, state, range)) return;
  if (state.printType == "L") printOneAcross(con, state, range.first, range.last);
  if (state.printType == "E") printEnvelopes(con, state, range.first, range.last);
  if (state.printType == "3") printThreeAcross(con, state, range.first, range.last);
  // Labels one across and envelopes end with a pause, three across without.
  if (state.printType != "3") waitForEnter(con);
}
