// The common services of the three programs: printing the instruction files, the program-wide
// error handler, running SORTER and the directory listing (the small text routines are in
// base/text_routines.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/process.h"
#include "base/text_routines.h"
#include "console/console.h"

// The instruction-printing screen. It never returns: it ends by restarting the program
// (throws RestartProgram).
[[noreturn]] void printInstructions(Console& con);

// Ends the program as "Q" does: the screen cleared in 7 on 0, then QuitProgram.
[[noreturn]] void quitProgram(Console& con);

// Runs the program (start-up screen, main menu and all) until it quits, afresh whenever it asks
// for a restart; each run starts from new state. What the screen holds when the program ends
// (the message of a program that cannot go on) is left to the terminal to show once it is
// restored. Returns the exit status.
int runUntilQuit(Console& con, const std::function<void()>& run);

// Where an instruction file is read from: the current directory first, then the folder named
// by TOLVANE_DOCS or, without that setting, the suite's installed documentation folder.
std::string findInstructionFile(const std::string& name);

// The program-wide error handler: three beeps, "Dangerous error" with the error number and the
// location on row 25, and the ENTER pause. The caller then resumes at its main menu. The cause
// is noted in the console's run report, which the program writes out when it ends.
void reportError(Console& con, const RuntimeError& error);

// Runs SORTER with the arguments given (no command interpreter) and waits for it. What it
// prints is shown on the screen from the cursor. When it cannot be started at all, a line there
// names the cause ("Cannot start SORTER: No such file or directory") and the result says it
// did not start: the caller treats that as a failed sort, with its file untouched.
ProcessResult runSorter(Console& con, const std::vector<std::string>& arguments);

// Whether the sort that runSorter ran sorted the file. When it did not (SORTER could not start,
// or it ended with a non-zero status) the screen says so: a beep and
// "SORT FAILED.  THE FILE IS NOT SORTED." centred on the row, below SORTER's own messages.
bool sortSucceeded(Console& con, const ProcessResult& result, int row);

// Lists the names of the files that match the pattern, several per row from the cursor row on;
// the cursor is left at column 1 of the row after the listing (where it was, when nothing
// matched).
void showDirectory(Console& con, const std::string& pattern);
