// Benchmark of the report printer: a report with an F, a C and an M line run over a data file of
// many records to the printer file, through the whole "KVX REPORT SYSTEM" screen on a scripted
// terminal. The data file is written first and read once before the run, so the run reads it
// from the page cache.
//
// Usage: report_bench [--records N] [--dir FOLDER]
// The files are generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints the time, the records per second and the printer bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_console.h"
#include "filecab/filecab_state.h"
#include "filecab/screens.h"
#include "printing/printer_sinks.h"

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

std::string reportLine(const std::string& type, const std::string& field, const std::string& tab,
                       const std::string& text, const std::string& lineFeed) {
  return fit(type, 1) + fit(field, 5) + fit(tab, 3) + fit(text, 70) + fit(lineFeed, 1);
}

// SALES: NAME (C, 10), AMOUNT (N, 9, "#,###.## "), COUNT (N, 4); 23 bytes a record. Amounts
// have cents and run up to 9,999.99.
void writeSales(long records) {
  std::ofstream layout("SALES.KV1", std::ios::binary | std::ios::trunc);
  layout << fit("NAME", 20) + "C10" + fit("", 17)
         << fit("AMOUNT", 20) + "N9 " + fit("#,###.## ", 17)
         << fit("COUNT", 20) + "N4 " + fit("#### ", 17);
  std::ofstream data("SALES.KV2", std::ios::binary | std::ios::trunc);
  std::string buffer;
  for (long i = 1; i <= records; ++i) {
    long cents = (i * 7919) % 1000000;
    std::string amount =
        std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
    buffer += fit("N" + std::to_string(i), 10) + fit(amount, 9) + fit(std::to_string(i % 97), 4);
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

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "report-bench");
  if (!folder.entered()) return 1;
  try {
    writeSales(options.records);
    readIntoPageCache("SALES.KV2");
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
    printError(error);
    return 1;
  } catch (const ScriptEnded&) {
    std::fprintf(stderr, "the script ended before the report\n");
    return 1;
  }
  return 0;
}
