#include "program/program_main.h"

#include <csignal>

#include "console/curses_terminal.h"
#include "printing/printer_setting.h"

int runProgramMain(const char* programName, const CommandLineModes& modes,
                   const std::vector<std::string>& arguments, const ProgramStyle& style,
                   const std::function<int(Console&)>& run) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  if (auto status = runCommandLineMode(modes, arguments)) return *status;
  auto printerSink = makePrinterSinkFromEnvironment();
  SystemClock clock;
  SystemProcessRunner processes;
  CursesTerminal terminal(programName);
  Console con(terminal, *printerSink, clock, processes, style);
  return run(con);
}
