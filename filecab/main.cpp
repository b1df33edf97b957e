// TOLVFILE, the file cabinet: wires the real terminal, printer, clock and process runner to
// the program.
#include <csignal>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"
#include "filecab/app.h"

int main() {
  std::signal(SIGPIPE, SIG_IGN);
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
