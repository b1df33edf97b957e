// TOLVADDR, the addresser: wires the real terminal, printer, clock and process runner to the
// program.
#include <csignal>
#include <string>
#include <vector>

#include "addresser/address_transfer.h"
#include "addresser/app.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto status = runCommandLineMode(addresserModes(), arguments)) return *status;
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
