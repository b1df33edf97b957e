// VONDRIK --print-report and --print-card: the report generator's print run and PRINT CARDS
// from the command line, through the screens' own print routines, with the card file locked
// as the main menu locks it for a function.
#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "cards/card_files.h"
#include "cards/card_printing.h"
#include "cards/card_transfer.h"
#include "cards/report_file.h"
#include "cards/report_run.h"
#include "program/print_mode.h"
#include "storage/files.h"
#include "transfer/transfer_text.h"

namespace {

constexpr int LOC_PRINT_LOCK = 4121;

constexpr const char* FIRST = "--first";
constexpr const char* LAST = "--last";
constexpr const char* CONDENSED = "--condensed";
constexpr const char* FORM_FEED = "--form-feed";

// The card file named on the command line, locked and opened.
void openForPrinting(CardsState& state, const std::string& typed) {
  state.currentCardFile = commandLineName("card file", typed);
  requireFile(cardFileName(state));
  lockForImport(state.cardLock, cardFileName(state), state.currentCardFile, LOC_PRINT_LOCK);
  openCardFile(state);
}

std::string cardsIn(const CardsState& state) {
  return cardFileName(state) + " has " + (state.cardCount == 0 ? "no cards" : counted(state.cardCount, "card", "cards"));
}

// NAME REPORT [--first N] [--last N] [--condensed]: the cards as the print run's questions take
// them: the first from 1 on, the last from the first to the number of cards (ENTER for each: 1
// and all); condensed print is the answer Y.
PrintSummary printCardReport(const CommandArguments& arguments, Console& con) {
  arguments.expectPlain("--print-report", {"a card file name", "a report name"});
  CardsState state;
  openForPrinting(state, arguments.plain()[0]);
  state.reportName = commandLineName("report", arguments.plain()[1]);
  requireFile(reportPath(state.reportName));
  std::optional<long> first = arguments.wholeNumber(FIRST);
  std::optional<long> last = arguments.wholeNumber(LAST);
  if (first && *first < 1) throw CommandLineError("--first " + std::to_string(*first) + ": cards are numbered from 1");
  long from = first.value_or(1);
  long to = last.value_or(state.cardCount);
  if (last && (*last < from || *last > state.cardCount)) {
    throw CommandLineError("--last " + std::to_string(*last) + ": " +
                           (*last < from ? "before the first card printed, " + std::to_string(from)
                                         : cardsIn(state)));
  }
  state.cardFile.close();
  bool condensed = arguments.has(CONDENSED);
  printReport(con, state, from, to, condensed);
  long cards = std::max(0L, to - from + 1);
  return {cardFileName(state) + ": " + counted(cards, "card", "cards") + ", report " +
          reportPath(state.reportName) + (condensed ? ", condensed" : "")};
}

// NAME N: one card, as PRINT CARDS prints it; --form-feed is the answer Y to "Form feed?".
PrintSummary printOneCard(const CommandArguments& arguments, Console& con) {
  arguments.expectPlain("--print-card", {"a card file name", "a card number"});
  std::optional<long> n = wholeNumberOf(arguments.plain()[1]);
  if (!n) throw CommandLineUsageError("\"" + arguments.plain()[1] + "\" is not a card number");
  CardsState state;
  openForPrinting(state, arguments.plain()[0]);
  if (*n < 1 || *n > state.cardCount) {
    throw CommandLineError("card " + std::to_string(*n) + ": " + cardsIn(state));
  }
  printCardItems(con.printer(), readCard(state, *n));
  endCardJob(con.printer(), arguments.has(FORM_FEED));
  return {cardFileName(state) + ": card " + std::to_string(*n)};
}

}  // namespace

std::vector<CommandLineMode> cardPrintModes(Clock* clock) {
  PrintModeSpec report{"--print-report", {FIRST, LAST}, {CONDENSED}, cardsStyle(), clock, printCardReport};
  PrintModeSpec card{"--print-card", {}, {FORM_FEED}, cardsStyle(), clock, printOneCard};
  return {printMode(report), printMode(card)};
}
