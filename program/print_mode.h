// The print modes of the command line: a print job of a screen run with nobody at the
// keyboard. The screen's own print routine runs on a console whose terminal shows nothing and
// gives no key (console/quiet_terminal.h), with the printer that --printer names for this run
// or else the one TOLVANE_PRINTER names; one line on standard error says what was printed and
// where it went.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "transfer/command_arguments.h"
#include "transfer/command_line.h"

// What a print job says when it is done: what it printed ("LIST.ADR: 412 labels, 3 across"),
// or, when it printed nothing at all, the line that says why ("No matches found.").
struct PrintSummary {
  std::string what;
  bool printed = true;
};

struct PrintModeSpec {
  std::string option;                     // "--print-labels"
  std::vector<std::string> valueOptions;  // its options that take a value, besides --printer
  std::vector<std::string> flagOptions;
  ProgramStyle style;
  // The clock of the dates and times printed (tests give a fixed one); the system's without.
  Clock* clock = nullptr;
  // Checks the arguments against the files as the screen checks its answers (a refusal is a
  // CommandLineError or CommandLineUsageError naming the option), takes the locks the screen
  // holds, prints through the console's printer and ends the job.
  std::function<PrintSummary(const CommandArguments& arguments, Console& con)> print;
};

// The --printer lines of the programs' --help, after their print modes.
inline constexpr const char* PRINTER_OPTION_HELP =
    "  --printer TARGET      print to TARGET for this run instead of\n"
    "                        TOLVANE_PRINTER: a file, |COMMAND, a .pdf name\n"
    "                        (%d numbers the files) or pdf|COMMAND; without\n"
    "                        either, PRINTER.OUT. One line on standard error\n"
    "                        says what was printed and where it went\n";

// "1 label", "412 labels": a count for the closing line.
std::string counted(long n, const std::string& one, const std::string& many);

// Refuses a print whose file is missing ("NAME.KV3 not found"), before any file is opened: a
// screen's opening would create it.
void requireFile(const std::string& name);

// The mode that runs the print. Status 0 when the job was printed whole (or there was nothing
// to print); a failure drops the job on the printer and is reported with its cause, status 1.
CommandLineMode printMode(PrintModeSpec spec);
