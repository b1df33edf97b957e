// The full-screen program with a key script: played without a terminal (--keys), or written
// while a person types (--record). Everything but the terminal is the interactive run's: the
// run function, the printer, the clock and the process runner come from runProgramMain, which
// hands in a function that runs the program on a terminal.
#pragma once

#include <functional>
#include <string>

#include "base/clock.h"
#include "base/run_report.h"
#include "console/terminal.h"
#include "transfer/command_line.h"

// The options of a session with a key script.
struct KeySessionOptions {
  std::string recordFile;   // --record FILE; empty: none
  std::string keysFile;     // --keys FILE ("-" is standard input); empty: none
  bool showScreen = false;  // --screen: the last screen on standard output after a --keys run
};

using RunOnTerminal = std::function<int(Terminal&)>;

// Plays the script's keys to the program on the virtual 80 x 25 console and returns the exit
// status: 0 when the program quit; 1 when the keys ran out while it waited for one ("keys ran
// out at:" and the 25 rows of the screen on the error stream), when an error was reported on
// the way (a "Dangerous error", a printer failure: the run report, which the program's screens
// fill, says its cause) or when the script could not be read; 2 for a script with a mistake in
// it (its line and column on the error stream). The run report's lines follow on the error
// stream. With showScreen, the screen of the last read that waited for a key is written to the
// output stream after the run.
int runFromKeyScript(const std::string& program, const KeySessionOptions& options,
                     const RunOnTerminal& runOnTerminal, const RunReport& report,
                     CommandStreams streams);

// Runs the program on the real terminal, appending every key it reads to the script file (a
// comment line with the program and the time first). A file that cannot be opened ends the
// program before it starts (status 1); a recording that fails later stops, the session goes
// on, and the cause is on standard error when the program has ended (status 1).
int runRecordingKeys(const std::string& program, const std::string& scriptFile, Clock& clock,
                     const RunOnTerminal& runOnTerminal);
