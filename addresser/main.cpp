// TOLVADDR, the addresser: wires the real terminal, printer, clock and process runner to the
// program.
#include <csignal>

#include "addresser/app.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  auto printerSink = makePrinterSinkFromEnvironment();
  SystemClock clock;
  SystemProcessRunner processes;
  int status = 0;
  {
    CursesTerminal terminal("TOLVADDR");
    Console con(terminal, *printerSink, clock, processes, addresserStyle());
    status = runAddresser(con);
  }
  return status;
}
