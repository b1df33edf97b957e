// Runs a program's command-line mode in the test's own process and keeps what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "transfer/command_line.h"

struct ModeRun {
  int status = -1;  // -1: no mode (the full-screen program would start)
  std::string out;
  std::string err;
};

inline ModeRun runModes(const CommandLineModes& modes, const std::vector<std::string>& arguments) {
  std::istringstream in;
  std::ostringstream out, err;
  ModeRun run;
  run.status = runCommandLineMode(modes, arguments, CommandStreams{in, out, err}).value_or(-1);
  run.out = out.str();
  run.err = err.str();
  return run;
}
