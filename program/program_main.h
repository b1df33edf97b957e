// The body of each interactive program's main(): the command-line modes first, then the
// full-screen program on the real terminal, printer, clock and process runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "transfer/command_line.h"

// Runs a command-line mode when the arguments ask for one, otherwise the full-screen program
// (run, given the arguments meant for the screens: those left after the key-script options) on
// a real terminal named after the program, or with --keys on the virtual console; returns the
// exit status. Writing past the file-size limit is a failed write that the program reports (a
// full disk), not a signal that ends it, and a print command that goes away is a failed print
// job. When the screens are gone, the causes of the errors they reported and the files the
// printer wrote are written to standard error (RunReport). A terminal that goes away ends the program as a hang-up does (status 129, even with
// SIGHUP ignored), once everything it held (files, locks, work files) has been let go.
int runProgramMain(const char* programName, const CommandLineModes& modes,
                   const std::vector<std::string>& arguments, const ProgramStyle& style,
                   const std::function<int(Console&, const std::vector<std::string>&)>& run);
