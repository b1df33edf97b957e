#include "console/services.h"

#include <cstdlib>

#include "base/numbers.h"
#include "console/screen_routines.h"
#include "storage/files.h"

namespace {

constexpr int LOC_INSTRUCTIONS = 9101;
constexpr int NAMES_PER_ROW = 5;
constexpr int NAME_COLUMN_WIDTH = 16;

// Prints one instruction file line by line; "S" between two lines stops the printout and
// restarts the program. The keyboard is checked without waiting, so that the lines go to the
// printer as fast as it takes them.
void printInstructionFile(Console& con, const std::string& name) {
  TextReader reader;
  reader.open(findInstructionFile(name), LOC_INSTRUCTIONS);
  std::string line;
  for (;;) {
    if (auto key = con.checkKey(); key && (key->isChar('S') || key->isChar('s'))) {
      reader.close();
      con.printer().endJob();
      throw RestartProgram{};
    }
    if (!reader.readLine(line)) break;
    con.printer().printLine(line);
  }
}

[[noreturn]] void showPrintoutFailure(Console& con, const RuntimeError& error) {
  con.printer().abandonJob();
  con.report().noteFailure(error);
  con.cls();
  con.beep();
  con.locate(1, 1);
  con.printLine("Something is preventing printout.  Either your printer is not");
  con.printLine("ready, or you have an incomplete or damaged copy of the program.");
  con.printLine("Please call our technical support line for help.");
  con.printLine();
  con.printLine("Press ENTER to continue.");
  con.waitKey();
  throw RestartProgram{};
}

}  // namespace

void quitProgram(Console& con) {
  con.color(7, 0);
  con.cls();
  throw QuitProgram{};
}

int runUntilQuit(Console& con, const std::function<void()>& run) {
  for (;;) {
    try {
      run();
    } catch (const RestartProgram&) {
      continue;
    } catch (const QuitProgram&) {
      // Quitting has cleared the screen; a message left on it stays readable.
      con.terminal().leaveOnExit(con.screen().usedRowsText());
      return 0;
    }
  }
}

std::string findInstructionFile(const std::string& name) {
  if (fileExists(name)) return name;
  const char* setting = std::getenv("TOLVANE_DOCS");
  std::string folder = setting ? setting : executableFolder() + "/../share/tolvane";
  std::string installed = folder + "/" + name;
  if (fileExists(installed)) return installed;
  return name;
}

void printInstructions(Console& con) {
  for (;;) {
    con.color(7, 0);
    con.cls();
    con.printAt(5, 21, "Press P to print instructions (Q to quit).");
    Key key = con.waitKey();
    if (!key.isExtended() && key.code >= 32) con.putChar(key.code);
    if (key.isChar('Q') || key.isChar('q')) throw RestartProgram{};
    if (key.isChar('P') || key.isChar('p')) break;
    con.beep();
  }
  con.printAt(20, 28, "Press S to stop printout.");
  try {
    printInstructionFile(con, "INSTRUCT.DOC");
    printInstructionFile(con, "CATALOG");
    con.printer().endJob();
  } catch (const RuntimeError& error) {
    showPrintoutFailure(con, error);
  }
  throw RestartProgram{};
}

void reportError(Console& con, const RuntimeError& error) {
  con.printer().abandonJob();
  con.report().noteFailure(error);
  for (int i = 0; i < 3; ++i) con.beep();
  // Row 25 still holds the function-key bar of the last input; the message replaces it rather
  // than running into its rest.
  con.printAt(25, 1, std::string(Screen::COLS, ' '));
  con.locate(25, 1);
  con.print("Dangerous error" + numberText(error.errorNumber()) + " " + " in" +
            numberText(error.location()) + " " + ".");
  waitForEnter(con);
}

ProcessResult runSorter(Console& con, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"SORTER"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The screen is shown as it stands while the program waits for the sort.
  con.showNow();
  ProcessResult result = con.processes().run(argv);
  if (!result.started) {
    con.printLine("Cannot start SORTER: " + result.failure);
    return result;
  }
  for (unsigned char c : result.output) {
    if (c == '\n') {
      con.screen().newLine();
    } else if (c >= 32) {
      con.putChar(c);
    }
  }
  return result;
}

bool sortSucceeded(Console& con, const ProcessResult& result, int row) {
  if (result.started && result.exitStatus == 0) return true;
  con.beep();
  centerText(con, row, "SORT FAILED.  THE FILE IS NOT SORTED.");
  return false;
}

void showDirectory(Console& con, const std::string& pattern) {
  std::vector<std::string> names = listFiles(pattern);
  int startRow = con.row();
  for (size_t i = 0; i < names.size(); ++i) {
    int slot = static_cast<int>(i % NAMES_PER_ROW);
    if (slot == 0 && i > 0) con.screen().newLine();
    if (slot == 0 && i == 0) con.locate(startRow, 1);
    con.locate(con.row(), 1 + slot * NAME_COLUMN_WIDTH);
    con.print(names[i].substr(0, NAME_COLUMN_WIDTH - 1));
  }
  if (!names.empty()) con.screen().newLine();
}
