// The modes in which a program runs without its screen: --help, --version, --export, --import
// and the program's own (the print modes). Each program describes its own modes in a CommandLineModes; runCommandLineMode reads
// the arguments, reads and writes the files and reports the way command-line tools do: messages
// on standard error, exit status 0 when everything was done, 1 when something failed, 2 for a
// command line it does not understand.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/version.h"
#include "transfer/transfer_text.h"

struct TransferRequest {
  std::string name;    // the data file's name as the screens take it: capitals, no extension
  std::string file;    // the file named after it; empty or "-" is standard output or input
  std::string format;  // export: the format asked for; import: the format of the text
  bool strict = false;          // import --strict: every warning is an error
  bool keepDuplicates = false;  // import --keep-duplicates
  char separator = '\0';        // import --separator: the CSV separator; '\0': found from the header
};

struct CommandStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// A mode of the program's own besides export and import (the print modes): its option and the
// run, which gets every argument (the option first) and returns the exit status. The run throws
// CommandLineUsageError for a command line it does not understand (status 2), CommandLineError
// or RuntimeError for a failure (status 1, the message on standard error).
struct CommandLineMode {
  std::string option;  // "--print-labels"
  std::function<int(const std::vector<std::string>& arguments, CommandStreams streams)> run;
};

// A command line that the program does not understand: the message and a pointer to --help.
class CommandLineUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of -h, --help and --version in the programs' --help, after their other options.
inline constexpr const char* STANDARD_OPTIONS_HELP =
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n";

struct CommandLineModes {
  std::string program;   // "TOLVFILE"
  std::string nameKind;  // what NAME names, for messages: "database"
  std::string help;      // the text --help prints
  // The formats --format takes; the first is the default. No formats: no export or import.
  std::vector<std::string> formats;
  // The extensions of the program's own files (".KV2"): an export is never written over one.
  std::vector<std::string> dataExtensions;
  // The import options the program takes besides --format and --strict: "--keep-duplicates",
  // "--separator".
  std::vector<std::string> importOptions;
  // The exported text of the data file.
  std::function<std::string(const TransferRequest&)> exportText;
  // Checks every record of the text and adds what is wrong to the problems; only when there is
  // nothing wrong does it add the records to the data file, all in one replacement.
  std::function<void(const TransferRequest&, std::string_view text, ImportProblems&)> importText;
  // The format of a text to import when --format is not given (default: the first format).
  std::function<std::string(std::string_view text)> formatOfText;
  // The program's other modes.
  std::vector<CommandLineMode> otherModes;
  // How many plain arguments the full-screen program takes (VONDRIK: the card file's name).
  size_t screenArguments = 0;
};

// The name of a data file as given on the command line, as the screens take it: capitals (their
// mask makes them), at most eight characters, a plain name of the current directory without
// extension. Anything else is a CommandLineUsageError that says what the name should name
// (nameKind: "database").
std::string commandLineName(const std::string& nameKind, const std::string& typed);

// Runs the mode that the arguments (those after the program name) ask for and returns the exit
// status. "-h" or "--help" anywhere prints the help. Returns nothing when they ask for no mode
// (no arguments, or no more plain arguments than the full-screen program takes): the
// full-screen program starts then. Anything else (an unknown option, an argument too many) is
// refused with status 2 before the program looks for a terminal.
std::optional<int> runCommandLineMode(const CommandLineModes& modes,
                                      const std::vector<std::string>& arguments,
                                      CommandStreams streams);

// Reports a command line that the program does not understand, as every mode does: the message
// and a pointer to --help on the error stream. Returns the exit status for it (2).
int reportUsageError(const std::string& program, const std::string& message, std::ostream& err);

// The same with the process's standard streams.
std::optional<int> runCommandLineMode(const CommandLineModes& modes,
                                      const std::vector<std::string>& arguments);
