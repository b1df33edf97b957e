// VONDRIK, the card manager: wires the real terminal, printer, clock and process runner to the
// program. The arguments name the card file to start with.
#include <csignal>
#include <string>
#include <vector>

#include "cards/app.h"
#include "cards/card_transfer.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto status = runCommandLineMode(cardManagerModes(), arguments)) return *status;
  auto printerSink = makePrinterSinkFromEnvironment();
  SystemClock clock;
  SystemProcessRunner processes;
  int status = 0;
  {
    CursesTerminal terminal("VONDRIK");
    Console con(terminal, *printerSink, clock, processes, cardsStyle());
    status = runCardManager(con, arguments);
  }
  return status;
}
