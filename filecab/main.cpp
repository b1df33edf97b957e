// TOLVFILE, the file cabinet: wires the real terminal, printer, clock and process runner to
// the program.
#include <csignal>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"
#include "filecab/app.h"
#include "filecab/database_transfer.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto status = runCommandLineMode(fileCabinetModes(), arguments)) return *status;
  auto printerSink = makePrinterSinkFromEnvironment();
  SystemClock clock;
  SystemProcessRunner processes;
  int status = 0;
  {
    CursesTerminal terminal("TOLVFILE");
    Console con(terminal, *printerSink, clock, processes, fileCabinetStyle());
    status = runFileCabinet(con);
  }
  return status;
}
