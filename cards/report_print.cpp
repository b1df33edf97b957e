// The print run of the report generator (mode P): the range of cards, condensed print or not,
// then the report over the range.
#include <optional>

#include "base/numbers.h"
#include "cards/card_files.h"
#include "cards/report_run.h"
#include "cards/report_screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "storage/files.h"

namespace {

constexpr const char* NUMBER_MASK = "99999";

enum class Step { First, Last, Condensed, Print, Leave };

class PrintQuestions {
 public:
  PrintQuestions(Console& con, CardsState& state) : con_(con), state_(state) {}

  // True when the questions are answered; false when F1 leaves for the main menu.
  bool ask() {
    openCardFile(state_);
    cardCount_ = state_.cardCount;
    state_.cardFile.close();
    last_ = cardCount_;
    Step step = Step::First;
    while (step != Step::Print && step != Step::Leave) step = perform(step);
    return step == Step::Print;
  }

  long first() const { return first_; }
  long last() const { return last_; }

 private:
  Step perform(Step step) {
    switch (step) {
      case Step::First:
        return askFirst();
      case Step::Last:
        return askLast();
      case Step::Condensed:
        return askCondensed();
      default:
        return Step::Leave;
    }
  }

  // A card number as the field offers it: a five-digit number drops its sign blank to fit.
  static std::string offered(long card) {
    return fieldNumberText(numberText(static_cast<double>(card)),
                           std::string_view(NUMBER_MASK).size());
  }

  Step refuse(Step again) {
    con_.beep();
    return again;
  }

  // A refused number is not kept: the field shows the card number that was valid before.
  Step askFirst() {
    con_.cls();
    labelAt(con_, 3, "STARTING RECORD (ENTER for 1): ");
    FieldResult answer = editField(con_, NUMBER_MASK, offered(first_));
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Empty:
        first_ = 1;
        return Step::Last;
      case ExitKey::Accept: {
        long typed = cardNumberOf(answer.text);
        if (typed < 1) return refuse(Step::First);
        first_ = typed;
        return Step::Last;
      }
      default:
        return refuse(Step::First);
    }
  }

  Step askLast() {
    labelAt(con_, 5, "ENDING RECORD (ENTER for all): ");
    FieldResult answer = editField(con_, NUMBER_MASK, offered(last_));
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        return Step::First;
      case ExitKey::Empty:
        return Step::Condensed;
      case ExitKey::Accept: {
        long typed = cardNumberOf(answer.text);
        if (typed < first_ || typed > cardCount_) return refuse(Step::Last);
        last_ = typed;
        return Step::Condensed;
      }
      default:
        return refuse(Step::Last);
    }
  }

  Step askCondensed() {
    if (state_.condensedAnswer.empty()) state_.condensedAnswer = "N";
    labelAt(con_, 7, "USE condensed PRINT? (Y/N): ");
    FieldResult answer = editField(con_, "X", state_.condensedAnswer);
    switch (answer.exitKey) {
      case ExitKey::Exit:
        return Step::Leave;
      case ExitKey::Back:
        return Step::Last;
      case ExitKey::Empty:
        return Step::Print;
      case ExitKey::Accept:
        if (answer.text != "Y" && answer.text != "N") return refuse(Step::Condensed);
        state_.condensedAnswer = answer.text;
        return Step::Print;
      default:
        return refuse(Step::Condensed);
    }
  }

  Console& con_;
  CardsState& state_;
  long cardCount_ = 0;
  long first_ = 1;
  long last_ = 0;
};

}  // namespace

PrintRunEnd reportPrintScreen(Console& con, CardsState& state) {
  PrintQuestions questions(con, state);
  if (!questions.ask()) return PrintRunEnd::Done;
  // A report named at the prompt that does not exist is found out only now; the choice of the
  // report file asks again.
  if (!fileExists(state.reportName + ".RPT")) {
    con.beep();
    con.cls();
    return PrintRunEnd::ReportMissing;
  }
  centerText(con, 19, "PRINTING RECORD ");
  printReport(con, state, questions.first(), questions.last(), state.condensedAnswer == "Y");
  return PrintRunEnd::Done;
}
