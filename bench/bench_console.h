// What the benchmark programs share: a stopwatch and a console on a scripted terminal, a printer
// in memory, a fixed clock and no child processes, so that a whole screen runs without a person.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "console/scripted_terminal.h"

struct Stopwatch {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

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
