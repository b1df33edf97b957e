// What the benchmark programs of the screens share: a console on a scripted terminal, a printer
// in memory, a fixed clock and no child processes, so that a whole screen runs without a person.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/errors.h"
#include "bench/bench_support.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "printing/printer_sinks.h"

// A process runner for a program that never starts anything.
class NoProcesses : public ProcessRunner {
 public:
  ProcessResult run(const std::vector<std::string>&) override { return {}; }
};

struct BenchConsole {
  explicit BenchConsole(ProgramStyle style)
      : clock(DateTime{1990, 12, 31, 14, 5, 9}),
        con(terminal, printer, clock, processes, std::move(style)) {}
  ScriptedTerminal terminal;
  MemoryPrinterSink printer;
  FixedClock clock;
  NoProcesses processes;
  Console con;
};

// Tells on standard error which file error ended a benchmark.
inline void printError(const RuntimeError& error) {
  std::fprintf(stderr, "error %d at %d: %s\n", error.errorNumber(), error.location(), error.what());
}
