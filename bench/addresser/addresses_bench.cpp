// Benchmark of the addresser's passes over a whole address file: the duplicate check of a new
// address and a locate that matches nothing, over a file of many addresses with distinct
// companies and telephones, read from the page cache (the file is read once before).
//
// Usage: addresses_bench [--records N] [--dir FOLDER]
// The address file is generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints one line per measurement.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "addresser/address_file.h"
#include "addresser/address_record.h"
#include "addresser/address_screen.h"
#include "addresser/screens.h"
#include "bench/addresser/sample_addresses.h"
#include "bench/bench_console.h"

namespace {

struct Options {
  long records = 1000000;
  std::string folder;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--records") options.records = std::atol(value.c_str());
    if (name == "--dir") options.folder = value;
  });
  return options;
}

void report(const char* what, long records, double seconds) {
  std::printf("%-48s %9ld records %8.3f s %12.0f records/s\n", what, records, seconds,
              seconds > 0 ? records / seconds : 0.0);
}

void benchDuplicateCheck() {
  BenchConsole bench(addresserStyle());
  AddresserState state;
  state.sessionName = "BENCH";
  openAddressFile(state);
  state.entryValues = {"NEW PERSON", "NEW COMPANY", "1 NEW ROAD", "", "NEWTOWN, ST", "99999",
                       "(999)999-9999"};
  Stopwatch watch;
  DuplicateAnswer answer = checkForDuplicates(bench.con, state);
  double seconds = watch.seconds();
  if (answer != DuplicateAnswer::None) std::fprintf(stderr, "unexpected duplicate\n");
  report("duplicate check of a new address", state.recordCount, seconds);
}

void benchLocateNothing() {
  BenchConsole bench(addresserStyle());
  AddresserState state;
  state.sessionName = "BENCH";
  openAddressFile(state);
  // The search text, then ENTER at "NO RECORDS FOUND".
  bench.terminal.type("NOBODY AT ALL").enter().enter();
  Stopwatch watch;
  try {
    locateScreen(bench.con, state);
  } catch (const ScriptEnded&) {
    std::fprintf(stderr, "the locate screen did not end\n");
  }
  double seconds = watch.seconds();
  report("locate that matches nothing", state.recordCount, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "addresses-bench");
  if (!folder.entered()) return 1;
  writeAddresses("BENCH.ADR", options.records);
  readIntoPageCache("BENCH.ADR");
  try {
    benchDuplicateCheck();
    benchLocateNothing();
  } catch (const RuntimeError& error) {
    printError(error);
  }
  return 0;
}
