// Benchmark of the record screens' work: searchText and searchNumeric on a sorted data file of
// many records, and ENTER RECORDS taking a run of records from a scripted session.
//
// Usage: records_bench [--records N] [--searches N] [--entries N] [--dir FOLDER]
// The data files are generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints one line per measurement.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/errors.h"
#include "bench/bench_console.h"
#include "bench/filecab/sorted_database.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "filecab/database_files.h"
#include "filecab/record_search.h"
#include "filecab/screens.h"
#include "printing/printer.h"

namespace {

struct Options {
  long records = 1000000;
  long searches = 10000;
  long entries = 1000;
  std::string folder;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--records") options.records = std::atol(value.c_str());
    if (name == "--searches") options.searches = std::atol(value.c_str());
    if (name == "--entries") options.entries = std::atol(value.c_str());
    if (name == "--dir") options.folder = value;
  });
  return options;
}

std::string layoutRecord(const std::string& heading, char type, const std::string& length) {
  std::string record = heading;
  record.resize(20, ' ');
  record += type;
  record += length;
  record.resize(40, ' ');
  return record;
}

using Search = SearchResult (*)(FileCabState&, int, std::string_view, const RecordReader&);

// Runs the searches for random values, half of them present, and reports the time and the
// records read per search.
void benchSearch(const char* name, Search search, int field, bool asCode, const Options& options) {
  FileCabState state;
  state.currentDatabase = "SORTED";
  openLayout(state);
  openData(state);
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<long> pick(1, 2 * options.records + 1);
  long reads = 0;
  long mostReads = 0;
  long found = 0;
  Stopwatch watch;
  for (long i = 0; i < options.searches; ++i) {
    long value = pick(random);
    long before = reads;
    RecordReader reader = [&reads](FileCabState& s, long n) {
      ++reads;
      readRecord(s, n);
    };
    std::string typed = asCode ? sortedCodeText(value) : std::to_string(value);
    SearchResult result = search(state, field, typed, reader);
    if (result.found != (value % 2 == 0) || (result.found && result.record != value / 2)) {
      std::fprintf(stderr, "%s: wrong result for %ld\n", name, value);
      std::exit(1);
    }
    found += result.found ? 1 : 0;
    mostReads = std::max(mostReads, reads - before);
  }
  double seconds = watch.seconds();
  std::printf(
      "%-13s %ld records: %ld searches (%ld found) in %.3f s, %.1f us each, "
      "%.1f records read each, at most %ld\n",
      name, options.records, options.searches, found, seconds,
      1e6 * seconds / static_cast<double>(options.searches),
      static_cast<double>(reads) / static_cast<double>(options.searches), mostReads);
}

// Enters the records through ENTER RECORDS on a scripted terminal: each record is a name, a
// figure and ENTER on the date, which keeps today's date and writes the record.
void benchEntry(const Options& options) {
  writeFile("ENTRY.KV1", layoutRecord("NAME", 'C', "20") + layoutRecord("AMOUNT", 'N', "8 ") +
                             layoutRecord("HIRED", 'D', "10"));
  writeFile("ENTRY.KV2", "");
  BenchConsole bench(fileCabinetStyle());
  bench.terminal.type("ENTRY").enter();
  for (long i = 1; i <= options.entries; ++i) {
    bench.terminal.type("PERSON " + std::to_string(i)).enter().type(std::to_string(i)).enter().enter();
  }
  FileCabState state;
  state.menuKey = 'E';
  Stopwatch watch;
  try {
    recordsScreen(bench.con, state);
  } catch (const ScriptEnded&) {
  }
  double seconds = watch.seconds();
  long written = static_cast<long>(std::filesystem::file_size("ENTRY.KV2") / 38);
  if (written != options.entries) {
    std::fprintf(stderr, "entry: %ld records written, %ld expected\n", written, options.entries);
    std::exit(1);
  }
  std::printf("enter records %ld records in %.3f s, %.2f ms each (%d screen presents)\n", written,
              seconds, 1e3 * seconds / static_cast<double>(written), bench.terminal.presents());
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "records-bench");
  if (!folder.entered()) return 1;
  try {
    Stopwatch generation;
    writeSortedDatabase(options.records);
    std::printf("generated     %ld records of 16 bytes in %.3f s\n", options.records,
                generation.seconds());
    benchSearch("searchText", searchText, 1, true, options);
    benchSearch("searchNumeric", searchNumeric, 2, false, options);
    benchEntry(options);
  } catch (const RuntimeError& error) {
    printError(error);
    return 1;
  }
  return 0;
}
