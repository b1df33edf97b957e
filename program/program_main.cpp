#include "program/program_main.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "console/curses_terminal.h"
#include "printing/printer_setting.h"
#include "program/key_sessions.h"

namespace {

// A command line of the key-script options that the program does not understand.
struct KeyOptionMistake {
  std::string message;
};

// The value of "--name VALUE" or "--name=VALUE" at arguments[i]; nothing when the argument is
// another option. Moves i past what it took.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, size_t& i,
                                       const std::string& name) {
  const std::string& argument = arguments[i];
  std::string value;
  if (argument.rfind(name + "=", 0) == 0) {
    value = argument.substr(name.size() + 1);
  } else if (argument == name && i + 1 < arguments.size()) {
    value = arguments[++i];
  } else if (argument != name) {
    return std::nullopt;
  }
  if (value.empty()) throw KeyOptionMistake{name + " needs a file"};
  return value;
}

bool isKeyOption(const std::string& argument) {
  for (const char* name : {"--record", "--keys"}) {
    if (argument == name || argument.rfind(std::string(name) + "=", 0) == 0) return true;
  }
  return argument == "--screen";
}

// Takes --record FILE, --keys FILE and --screen when the command line starts with one of them;
// every other argument is left for the command-line modes and the screens.
std::vector<std::string> takeKeyOptions(const std::vector<std::string>& arguments,
                                        KeySessionOptions& options) {
  std::vector<std::string> rest;
  if (arguments.empty() || !isKeyOption(arguments[0])) return arguments;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (auto file = optionValue(arguments, i, "--record")) {
      options.recordFile = *file;
    } else if (auto keys = optionValue(arguments, i, "--keys")) {
      options.keysFile = *keys;
    } else if (arguments[i] == "--screen") {
      options.showScreen = true;
    } else if (arguments[i].size() > 1 && arguments[i][0] == '-') {
      throw KeyOptionMistake{"\"" + arguments[i] + "\" cannot go with --record, --keys or --screen"};
    } else {
      rest.push_back(arguments[i]);
    }
  }
  if (!options.recordFile.empty() && !options.keysFile.empty()) {
    throw KeyOptionMistake{"--record and --keys cannot go together"};
  }
  if (options.showScreen && options.keysFile.empty()) throw KeyOptionMistake{"--screen goes with --keys"};
  return rest;
}

// Ends the process as a hang-up does, whatever the signal's disposition was when the program
// started (a program started with SIGHUP ignored must still end when its terminal goes away).
[[noreturn]] void endAsOnHangUp() {
  std::signal(SIGHUP, SIG_DFL);
  sigset_t hangUp;
  sigemptyset(&hangUp);
  sigaddset(&hangUp, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &hangUp, nullptr);
  std::raise(SIGHUP);
  std::_Exit(128 + SIGHUP);
}

// The full-screen program on the real terminal, or on the virtual console with --keys. What
// its screens note goes into the report, which outlives the printer (whose last job may end
// as it goes away).
int runScreens(const char* programName, const ProgramStyle& style,
               const KeySessionOptions& keyOptions, const std::vector<std::string>& rest,
               const std::function<int(Console&, const std::vector<std::string>&)>& run,
               RunReport& report) {
  auto printerSink = makePrinterSinkFromEnvironment();
  SystemClock clock;
  SystemProcessRunner processes;
  auto runOnTerminal = [&](Terminal& terminal) {
    Console con(terminal, *printerSink, clock, processes, style, &report);
    return run(con, rest);
  };
  if (!keyOptions.keysFile.empty()) {
    return runFromKeyScript(programName, keyOptions, runOnTerminal, report,
                            CommandStreams{std::cin, std::cout, std::cerr});
  }
  if (!keyOptions.recordFile.empty()) {
    return runRecordingKeys(programName, keyOptions.recordFile, clock, runOnTerminal);
  }
  CursesTerminal terminal(programName);
  return runOnTerminal(terminal);
}

}  // namespace

int runProgramMain(const char* programName, const CommandLineModes& modes,
                   const std::vector<std::string>& arguments, const ProgramStyle& style,
                   const std::function<int(Console&, const std::vector<std::string>&)>& run) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  KeySessionOptions keyOptions;
  std::vector<std::string> rest;
  try {
    rest = takeKeyOptions(arguments, keyOptions);
  } catch (const KeyOptionMistake& mistake) {
    return reportUsageError(programName, mistake.message, std::cerr);
  }
  if (auto status = runCommandLineMode(modes, rest)) return *status;
  // The report is written once the terminal is restored, where the person will still read it.
  RunReport report;
  int status = 0;
  try {
    status = runScreens(programName, style, keyOptions, rest, run, report);
  } catch (const TerminalGone&) {
    // Everything the program held has been let go on the way here.
    report.writeTo(std::cerr, programName);
    endAsOnHangUp();
  }
  // A replayed script writes the report itself, after what it says of the run.
  if (keyOptions.keysFile.empty()) report.writeTo(std::cerr, programName);
  return status;
}
