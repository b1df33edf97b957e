// Benchmark of printing labels without a person at the keyboard: TOLVADDR --print-labels (the
// real program, started as a script starts it) against the Print screen's run of the same job
// on a scripted console, both printing to a file, one across and three across. The two files
// must be equal byte for byte.
//
// Usage: label_print_bench --program PATH/TOLVADDR [--records N] [--dir FOLDER]
// Prints one line per run: records read, seconds, labels per second, and the command line's
// time as a share of the screen's.
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "addresser/address_file.h"
#include "addresser/screens.h"
#include "addresser/settings_file.h"
#include "bench/addresser/sample_addresses.h"
#include "bench/bench_console.h"

extern char** environ;

namespace {

struct Options {
  long records = 1000000;
  std::string folder;
  std::string program;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--records") options.records = std::atol(value.c_str());
    if (name == "--dir") options.folder = value;
    if (name == "--program") options.program = value;
  });
  return options;
}

// The Print screen: the whole range, the layout and F4 (ENTER at the closing pause of one
// across), printing to the file.
double screenRun(const std::string& layout, const std::string& file) {
  ScriptedTerminal terminal;
  terminal.enter().enter().type(layout).fkey(4);
  if (layout == "L") terminal.enter();
  FilePrinterSink printer(file);
  FixedClock clock(DateTime{1990, 12, 31, 14, 5, 9});
  NoProcesses processes;
  Console con(terminal, printer, clock, processes, addresserStyle());
  AddresserState state;
  state.sessionName = "BENCH";
  state.settings = loadSettings();
  Stopwatch watch;
  printLabelsScreen(con, state);
  return watch.seconds();
}

// The program started with the arguments; the seconds from its start to its end, or -1 when it
// failed.
double programRun(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  Stopwatch watch;
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  double seconds = watch.seconds();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// A 64-bit FNV-1a digest of a file, so that the two printouts are compared without keeping the
// first on the disk while the second is printed (its dirty pages would slow the second run).
unsigned long long digestOf(const std::string& path) {
  unsigned long long digest = 1469598103934665603ULL;
  for (unsigned char c : readFile(path)) digest = (digest ^ c) * 1099511628211ULL;
  return digest;
}

void report(const char* what, long records, double seconds) {
  std::printf("%-44s %9ld records %8.3f s %12.0f labels/s\n", what, records, seconds,
              seconds > 0 ? records / seconds : 0.0);
}

void compare(const Options& options, const char* name, const std::string& layout, const std::string& across) {
  double screen = screenRun(layout, "screen.prn");
  std::string what = std::string("Print screen, ") + name;
  report(what.c_str(), options.records, screen);
  unsigned long long screenDigest = digestOf("screen.prn");
  std::remove("screen.prn");
  ::sync();
  std::fflush(stdout);
  double command = programRun(options.program, {"--print-labels", "BENCH", "--across", across, "--printer", "cli.prn"});
  if (command < 0) {
    std::fprintf(stderr, "TOLVADDR --print-labels failed\n");
    return;
  }
  what = std::string("TOLVADDR --print-labels, ") + name;
  report(what.c_str(), options.records, command);
  std::printf("%-44s %8.2f of the screen's time, bytes %s\n", "", command / screen,
              digestOf("cli.prn") == screenDigest ? "equal" : "DIFFERENT");
  std::remove("cli.prn");
  ::sync();
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  if (options.program.empty()) {
    std::fprintf(stderr, "usage: label_print_bench --program PATH/TOLVADDR [--records N] [--dir FOLDER]\n");
    return 2;
  }
  BenchFolder folder(options.folder, "label-print-bench");
  if (!folder.entered()) return 1;
  writeAddresses("BENCH.ADR", options.records);
  Settings settings;
  settings.returnAddress = {"TOLVANE INC", "1 HARBOUR WAY", "", "BERGEN, NO 5003"};
  settings.numbers = {5, 40, 80, 2, 10};
  saveSettings(settings);
  readIntoPageCache("BENCH.ADR");
  try {
    compare(options, "three across", "3", "3");
    compare(options, "one across", "L", "1");
  } catch (const RuntimeError& error) {
    printError(error);
    return 1;
  }
  return 0;
}
