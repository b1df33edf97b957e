// VONDRIK, the card manager. The arguments name the card file to start with.
#include <string>
#include <vector>

#include "cards/app.h"
#include "cards/card_transfer.h"
#include "program/program_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runProgramMain("VONDRIK", cardManagerModes(), arguments, cardsStyle(),
                        [](Console& con, const std::vector<std::string>& screenArguments) {
                          return runCardManager(con, screenArguments);
                        });
}
