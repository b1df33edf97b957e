#include "cards/report_run.h"

#include <algorithm>
#include <optional>

#include "base/errors.h"
#include "base/numbers.h"
#include "cards/card_files.h"
#include "cards/formula.h"
#include "cards/report_file.h"
#include "console/screen_routines.h"
#include "console/services.h"

namespace {

constexpr int LAST_LINE_OF_PAGE = 54;  // a page holds lines 0 .. 54 of the count
constexpr int PAGE_FEED_COUNT = 60;    // what a "P" line sets the count to
constexpr int CARD_NUMBER_ROW = 19;
constexpr int CARD_NUMBER_COLUMN = 49;
constexpr double WIDEST_TAB = 999;  // the widest column the three digits of TAB hold

// How the printer line ends after an item: "Y" ends it, "N" lets the next item go on, "S"
// (a field item's content without its trailing blanks) goes on after one blank.
constexpr char LINE_END_YES = 'Y';
constexpr char LINE_END_NO = 'N';
constexpr char LINE_END_SHORT = 'S';

bool isLineType(const std::string& name, char type) {
  return name[0] == type && name[1] == ' ';
}

// The label a field line looks for: its name up to and including the first ":", or the whole
// name without its trailing blanks when it holds no ":".
std::string fieldLabel(const std::string& name) {
  size_t colon = name.find(':');
  if (colon == std::string::npos) return trimRight(name);
  return name.substr(0, colon + 1);
}

class ReportRun {
 public:
  ReportRun(Console& con, CardsState& state) : con_(con), state_(state), printer_(con.printer()) {}

  void run(long first, long last, bool condensed) {
    pageNumber_ = 1;
    pageNumberPrinted_ = false;
    firstCardLines_ = 0;
    lineCount_ = 0;
    openCardFile(state_);
    openReportFile(state_.report, state_.reportName);
    if (condensed) printer_.condensedOn();
    centerText(con_, 23, "P to pause, S to stop report");
    for (long n = first; n <= last && !stopped_; ++n) printCard(n);
    printer_.condensedOff();
    printer_.formFeed();
    printer_.endJob();
  }

 private:
  void printCard(long n) {
    card_ = readCard(state_, n);
    con_.printAt(CARD_NUMBER_ROW, CARD_NUMBER_COLUMN, numberText(static_cast<double>(n)) + " ");
    cardNumber_ = n;
    if (firstCardLines_ + lineCount_ > LAST_LINE_OF_PAGE) newPage();
    for (long i = 1; i <= state_.report.reportLineCount && !stopped_; ++i) printReportLine(i);
    if (n == 1) firstCardLines_ = lineCount_;
  }

  void newPage() {
    printer_.formFeed();
    lineCount_ = 0;
    ++pageNumber_;
    pageNumberPrinted_ = false;
  }

  void endLineIfAsked() {
    if (lineEnd_ == LINE_END_YES) {
      printer_.printLine();
      ++lineCount_;
    }
  }

  // "S" stops after the line end of the item before; "P" waits for any key.
  bool stopAsked() {
    std::optional<Key> key = con_.checkKey();
    if (!key) return false;
    if (key->isChar('S') || key->isChar('s')) return true;
    if (key->isChar('P') || key->isChar('p')) con_.waitKey();
    return false;
  }

  void printReportLine(long i) {
    CardReportLine line = readReportLine(state_.report, i);
    if (stopAsked()) {
      stopped_ = true;
      endLineIfAsked();
      return;
    }
    lineEnd_ = line.lineFeed[0];
    printItem(line);
    endLineIfAsked();
    if (lineCount_ > LAST_LINE_OF_PAGE) newPage();
  }

  void printItem(const CardReportLine& line) {
    if (line.isUnused()) {
      lineEnd_ = LINE_END_NO;
      return;
    }
    const std::string& name = line.name;
    if (isLineType(name, 'B')) {
      lineEnd_ = LINE_END_YES;
      return;
    }
    if (isLineType(name, 'F')) {
      printFullCard();
      lineEnd_ = LINE_END_NO;
      return;
    }
    if (isLineType(name, 'P')) {
      lineCount_ = PAGE_FEED_COUNT;
      return;
    }
    // A column below 1 (0, blank, a fraction of one) leaves the printer where it is. A column
    // beyond what the TAB field takes ("1E6" in a file written by hand) is the widest one.
    double column = std::min(numberValue(line.tab), WIDEST_TAB);
    if (column >= 1) printer_.moveToColumn(static_cast<int>(column));
    std::string text = trimRight(line.formula);
    if (isLineType(name, 'R')) {
      printer_.print(numberText(static_cast<double>(cardNumber_)) + " ");
    } else if (isLineType(name, '#')) {
      if (!pageNumberPrinted_) {
        pageNumberPrinted_ = true;
        printer_.print("PAGE " + numberText(pageNumber_) + " ");
      }
    } else if (isLineType(name, 'H')) {
      if (cardNumber_ == 1) printer_.print(text);
    } else if (isLineType(name, 'D')) {
      if (cardNumber_ == 1) printer_.print(dateText(con_.clock().now()));
    } else if (isLineType(name, 'T')) {
      printer_.print(text);
    } else if (isLineType(name, 'C')) {
      double result = evaluateFormula(text, [this](int k) -> std::string_view {
        return card_.values[static_cast<size_t>(k - 1)];
      });
      printer_.print(formulaResultText(result));
    } else {
      printFieldItem(line);
    }
  }

  // The field of the card's page that follows the line's label: "NAME:", what follows it, the
  // "[", the content and the "]"; without the print name only the content. A label that is not
  // on the card, or has no "]" after it, prints nothing.
  void printFieldItem(const CardReportLine& line) {
    const std::string& page = card_.cardText;
    size_t p = page.find(fieldLabel(line.name));
    if (p == std::string::npos) return;
    size_t q = page.find(']', p);
    if (q == std::string::npos) return;
    std::string item = page.substr(p, q - p + 1);
    if (line.printName == "Y") {
      printer_.print(item);
      return;
    }
    size_t open = item.find('[');
    if (open == std::string::npos) return;
    std::string content = item.substr(open + 1, item.size() - open - 2);
    if (lineEnd_ == LINE_END_SHORT) {
      printer_.print(trimRight(content) + " ");
      lineEnd_ = LINE_END_NO;
    } else {
      printer_.print(content);
    }
  }

  // The card's page, 80 characters to the printer line, down to its last line that holds
  // anything; one line for a blank page.
  void printFullCard() {
    const std::string& page = card_.cardText;
    int last = lastNonBlank(page);
    for (int start = 1;; start += CARD_LINE_LENGTH) {
      printer_.printLine(page.substr(static_cast<size_t>(start - 1), CARD_LINE_LENGTH));
      ++lineCount_;
      if (lineCount_ > LAST_LINE_OF_PAGE) newPage();
      if (start + CARD_LINE_LENGTH > last) break;
    }
  }

  Console& con_;
  CardsState& state_;
  Printer& printer_;
  CardRecord card_;
  long cardNumber_ = 0;
  int pageNumber_ = 1;
  int lineCount_ = 0;
  bool pageNumberPrinted_ = false;
  int firstCardLines_ = 0;
  char lineEnd_ = 0;  // the line end of the last item printed in this run; 0 before the first
  bool stopped_ = false;
};

}  // namespace

void printReport(Console& con, CardsState& state, long first, long last, bool condensed) {
  try {
    ReportRun(con, state).run(first, last, condensed);
  } catch (const RuntimeError&) {
    con.printer().abandonJob();
    throw;
  }
}
