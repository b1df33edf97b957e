// TOLVFILE, the file cabinet.
#include <string>
#include <vector>

#include "filecab/app.h"
#include "filecab/database_transfer.h"
#include "program/program_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runProgramMain("TOLVFILE", fileCabinetModes(), arguments, fileCabinetStyle(),
                        [](Console& con, const std::vector<std::string>&) {
                          return runFileCabinet(con);
                        });
}
