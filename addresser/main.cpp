// TOLVADDR, the addresser.
#include <string>
#include <vector>

#include "addresser/address_transfer.h"
#include "addresser/app.h"
#include "program/program_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runProgramMain("TOLVADDR", addresserModes(), arguments, addresserStyle(),
                        [](Console& con, const std::vector<std::string>&) {
                          return runAddresser(con);
                        });
}
