// Benchmark of the card searches: "CARD SEARCH FOR INFORMATION" and "KEYWORD LOCATION OF
// INFORMATION" (both "B" and "A") over a card file in which nothing matches, run as the screens
// themselves on a scripted terminal. The file is read once before the runs, so the figures are
// those of the page cache.
//
// Usage: cards_search_bench [--cards N] [--runs N] [--dir FOLDER]
// The card file is generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints one line per search: the best time of the runs and how
// many bytes the run read, against the size of the file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/errors.h"
#include "bench/bench_console.h"
#include "cards/card_files.h"
#include "cards/screens.h"

namespace {

struct Options {
  long cards = 100000;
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

// A card of ordinary words and keywords, different from card to card, none of which holds the
// text sought.
std::string benchCard(long n) {
  static const char* words[] = {"APPLE ", "ORANGE ", "PEAR ", "PLUM ", "CHERRY ", "LEMON "};
  CardRecord card = CardRecord::blank();
  std::string text;
  for (long i = n; text.size() < 1440; ++i) text += words[i % 6];
  card.cardText = text.substr(0, 1440);
  for (int k = 0; k < CARD_ITEM_COUNT; ++k) {
    card.keywords[k] = std::string(words[(n + k) % 6]) + std::to_string(n);
    card.values[k] = std::to_string(n * k);
  }
  return card.toRecord();
}

void writeCardFile(const std::string& path, long cards) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (long n = 1; n <= cards; ++n) out << benchCard(n);
}

// The bytes this process has read so far (the page cache included).
long long bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

// Runs one search screen on the keys given, which must end it; returns the seconds it took.
double timeSearch(void (*screen)(Console&, CardsState&), const std::string& keys) {
  BenchConsole bench(cardsStyle());
  bench.terminal.type(keys);
  CardsState state;
  state.currentCardFile = "BENCH";
  Stopwatch watch;
  screen(bench.con, state);
  double seconds = watch.seconds();
  if (!bench.terminal.finished() || bench.terminal.beeps() != 0) {
    std::fprintf(stderr, "the search did not run as scripted\n");
    std::exit(1);
  }
  return seconds;
}

void bench(const char* name, void (*screen)(Console&, CardsState&), const std::string& keys,
           const Options& options, double fileBytes) {
  double best = 1e9;
  long long read = 0;
  for (int run = 0; run < options.runs; ++run) {
    long long before = bytesRead();
    best = std::min(best, timeSearch(screen, keys));
    read = bytesRead() - before;
  }
  std::printf("%-22s %ld cards (%.0f MB): best of %d runs %.3f s, read %.2f times the file\n",
              name, options.cards, fileBytes / 1e6, options.runs, best,
              static_cast<double>(read) / fileBytes);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "cards-bench");
  if (!folder.entered()) return 1;
  writeCardFile("BENCH.VDK", options.cards);
  readIntoPageCache("BENCH.VDK");
  double fileBytes = static_cast<double>(std::filesystem::file_size("BENCH.VDK"));
  try {
    bench("phrase search", findInformationScreen, "BANANA SPLIT\r", options, fileBytes);
    // Every card holds "APPLE " and "PEAR " many times: the search starts and drops a match at
    // each of them.
    bench("phrase of card words", findInformationScreen, "APPLE PEAR PLUM\r", options, fileBytes);
    bench("keyword beginning (B)", keywordLocationScreen, "BANANA\rB", options, fileBytes);
    bench("keyword anywhere (A)", keywordLocationScreen, "NANA\rA", options, fileBytes);
  } catch (const RuntimeError& error) {
    printError(error);
    return 1;
  }
  return 0;
}
