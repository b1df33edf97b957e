// Benchmark of a card report's print run: a five-line report (a template field, a formula, a
// text, the card number and a blank line) over a card file of many template cards, printed to
// the printer file.
//
// Usage: card_report_bench [--cards N] [--runs N] [--dir FOLDER]
// The files are generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints the time of each run, the best and the printout's size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_console.h"
#include "cards/cards_state.h"
#include "cards/report_run.h"
#include "console/console.h"
#include "printing/printer_sinks.h"

namespace {

struct Options {
  long cards = 10000;
  int runs = 5;
  std::string folder;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--cards") options.cards = std::atol(value.c_str());
    if (name == "--runs") options.runs = std::atoi(value.c_str());
    if (name == "--dir") options.folder = value;
  });
  return options;
}

// A terminal that does what the real one does with a screen apart from drawing it: unless
// nothing changed, it compares every cell with the screen shown last and keeps a copy. No key
// ever arrives.
class ShadowTerminal : public Terminal {
 public:
  void present(const Screen& screen) override {
    if (screen.version() == shown_.version() && screen.row() == shown_.row() &&
        screen.col() == shown_.col()) {
      return;  // nothing changed since the last present: the real terminal skips it too
    }
    ++presents;
    for (int row = 1; row <= Screen::ROWS; ++row) {
      for (int col = 1; col <= Screen::COLS; ++col) {
        if (!(screen.cell(row, col) == shown_.cell(row, col))) ++changedCells;
      }
    }
    shown_ = screen;
  }
  std::optional<Key> pollKey() override { return std::nullopt; }
  std::optional<Key> checkKey() override { return std::nullopt; }
  void beep() override {}
  void leaveOnExit(const std::string&) override {}
  long changedCells = 0;
  long presents = 0;

 private:
  Screen shown_;
};

// Card n of the form "NAME: [17]" / "CITY: [10]", with values 1-3 set.
std::string card(long n) {
  std::string text = fit("NAME: [" + fit("PERSON " + std::to_string(n), 17) + "]", 80) +
                     fit("CITY: [" + fit("TOWN", 10) + "]", 80);
  std::string record = fit(text, 1600) + std::string(150, ' ');
  for (const std::string& v : {std::to_string(n % 97), std::string("2.5"), std::to_string(n % 7)}) {
    record += fit(v, 15);
  }
  record += std::string(7 * 15 + 580, ' ');
  return record;
}

std::string reportLine(const std::string& name, const std::string& printName,
                       const std::string& tab, const std::string& lineFeed,
                       const std::string& formula = "") {
  return fit(name, 30) + fit(printName, 1) + fit(tab, 3) + fit(lineFeed, 1) + fit(formula, 30) +
         std::string(15, ' ');
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "card-bench");
  if (!folder.entered()) return 1;

  std::string cards;
  cards.reserve(static_cast<size_t>(options.cards) * 2480);
  for (long n = 1; n <= options.cards; ++n) cards += card(n);
  writeFile("BENCH.VDK", cards);
  writeFile("FIVE.RPT", reportLine("NAME:", "N", "0", "S") +
                            reportLine("C", "", "20", "N", "+F1*F2-F3") +
                            reportLine("T", "", "36", "N", "TOWN") +
                            reportLine("R", "", "42", "Y") + reportLine("B", "", "1", "N"));

  ShadowTerminal terminal;
  FilePrinterSink sink("PRINTER.OUT");
  FixedClock clock(DateTime{1990, 12, 31, 14, 5, 9});
  NoProcesses processes;
  Console con(terminal, sink, clock, processes, cardsStyle());
  con.printer().setWidth(con.style().printerWidth);

  std::vector<double> times;
  for (int run = 0; run < options.runs; ++run) {
    std::filesystem::remove("PRINTER.OUT");
    CardsState state;
    state.currentCardFile = "BENCH";
    state.reportName = "FIVE";
    Stopwatch watch;
    printReport(con, state, 1, options.cards, false);
    double seconds = watch.seconds();
    times.push_back(seconds);
    state.closeAllFiles();
    std::printf("run %d: %.3f s\n", run + 1, seconds);
  }
  std::printf("cards %ld, five report lines: best %.3f s, printout %ju bytes, %ld screens shown\n",
              options.cards, *std::min_element(times.begin(), times.end()),
              static_cast<uintmax_t>(std::filesystem::file_size("PRINTER.OUT")),
              terminal.presents / options.runs);
  return 0;
}
