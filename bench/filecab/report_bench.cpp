// Benchmark of the report printer: a report with an F, a C and an M line run over a data file of
// many records to the printer file, through the whole "KVX REPORT SYSTEM" screen on a scripted
// terminal. The data file is written first and read once before the run, so the run reads it
// from the page cache.
//
// Usage: report_bench [--records N] [--dir FOLDER]
// The files are generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints the time, the records per second and the printer bytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_console.h"
#include "console/errors.h"
#include "filecab/filecab_state.h"
#include "filecab/screens.h"

namespace {

struct Options {
  long records = 1000000;
  std::string folder;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--records") options.records = std::atol(value.c_str());
    if (name == "--dir") options.folder = value;
  }
  return options;
}

std::string fitted(const std::string& text, size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

std::string reportLine(const std::string& type, const std::string& field, const std::string& tab,
                       const std::string& text, const std::string& lineFeed) {
  return fitted(type, 1) + fitted(field, 5) + fitted(tab, 3) + fitted(text, 70) +
         fitted(lineFeed, 1);
}

// SALES: NAME (C, 10), AMOUNT (N, 9, "#,###.## "), COUNT (N, 4); 23 bytes a record. Amounts
// have cents and run up to 9,999.99.
void writeSales(long records) {
  std::ofstream layout("SALES.KV1", std::ios::binary | std::ios::trunc);
  layout << fitted("NAME", 20) + "C10" + fitted("", 17)
         << fitted("AMOUNT", 20) + "N9 " + fitted("#,###.## ", 17)
         << fitted("COUNT", 20) + "N4 " + fitted("#### ", 17);
  std::ofstream data("SALES.KV2", std::ios::binary | std::ios::trunc);
  std::string buffer;
  for (long i = 1; i <= records; ++i) {
    long cents = (i * 7919) % 1000000;
    std::string amount =
        std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
    buffer +=
        fitted("N" + std::to_string(i), 10) + fitted(amount, 9) + fitted(std::to_string(i % 97), 4);
    if (buffer.size() > (1 << 20)) {
      data << buffer;
      buffer.clear();
    }
  }
  data << buffer;
  std::ofstream report("SALES.KV3", std::ios::binary | std::ios::trunc);
  report << reportLine("F", "2", "1", "", "N")
         << reportLine("C", "2", "20", "#,###.##+F2*F3/100=", "Y")
         << reportLine("M", "2", "1", "###,###,###,###.##+=", "Y");
}

// Reads the whole file once, so that the run finds it in the page cache.
void warm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string block(1 << 20, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  bool ownFolder = options.folder.empty();
  if (ownFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "report-bench-XXXXXX");
    if (!::mkdtemp(pattern.data())) return 1;
    options.folder = pattern;
  }
  std::filesystem::create_directories(options.folder);
  std::filesystem::current_path(options.folder);
  try {
    writeSales(options.records);
    warm("SALES.KV2");
    std::filesystem::remove("PRINTER.OUT");
    FilePrinterSink printerFile("PRINTER.OUT");
    ScriptedTerminal terminal;
    FixedClock clock(DateTime{1990, 12, 31, 14, 5, 9});
    NoProcesses processes;
    Console con(terminal, printerFile, clock, processes, fileCabinetStyle());
    // Database, report name, ENTER for no ranges, F4; the run looks at the keyboard now and
    // then, and ENTER ends the closing pause.
    terminal.type("SALES")
        .enter()
        .enter()
        .enter()
        .fkey(4)
        .idle(static_cast<int>(options.records / 50 + 10))
        .enter();
    FileCabState state;
    Stopwatch watch;
    reportPrinterScreen(con, state);
    double seconds = watch.seconds();
    auto bytes = std::filesystem::file_size("PRINTER.OUT");
    std::printf("report        %ld records in %.3f s, %.0f records/s, %ld printer bytes\n",
                options.records, seconds, static_cast<double>(options.records) / seconds,
                static_cast<long>(bytes));
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "error %d at %d: %s\n", error.errorNumber(), error.location(),
                 error.what());
    return 1;
  } catch (const ScriptEnded&) {
    std::fprintf(stderr, "the script ended before the report\n");
    return 1;
  }
  if (ownFolder) {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(options.folder);
  }
  return 0;
}
