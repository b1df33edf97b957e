#include "transfer/command_line.h"

#include <unistd.h>

#include <iostream>
#include <iterator>
#include <new>
#include <string_view>

#include "base/errors.h"
#include "storage/files.h"

namespace {

constexpr int LOC_EXPORT_WRITE = 9201;
constexpr int LOC_IMPORT_READ = 9202;
constexpr size_t MOST_NAME_CHARACTERS = 8;
constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

using UsageError = CommandLineUsageError;

bool isStandardStream(const std::string& file) { return file.empty() || file == "-"; }

std::string dataFileStem(const CommandLineModes& modes, const std::string& typed) {
  return commandLineName(modes.nameKind, typed);
}

bool takesImportOption(const CommandLineModes& modes, const std::string& mode, const std::string& option) {
  if (mode != "--import") return false;
  if (option == "--strict") return true;
  for (const std::string& taken : modes.importOptions) {
    if (taken == option) return true;
  }
  return false;
}

// The separator of --separator: one character, or the words comma, semicolon and tab.
char separatorOf(const std::string& given) {
  if (given == "," || given == "comma") return ',';
  if (given == ";" || given == "semicolon") return ';';
  if (given == "\t" || given == "\\t" || given == "tab") return '\t';
  if (given == "|") return '|';
  throw UsageError("unknown separator \"" + given + "\": comma, semicolon, tab or |");
}

// The import options of TransferRequest; false for an argument that is none of them.
bool parseImportOption(const CommandLineModes& modes, const std::string& mode,
                       const std::vector<std::string>& arguments, size_t& i, TransferRequest& request) {
  const std::string& argument = arguments[i];
  std::string option = argument.substr(0, argument.find('='));
  if (!takesImportOption(modes, mode, option)) return false;
  if (argument == "--strict") {
    request.strict = true;
  } else if (argument == "--keep-duplicates") {
    request.keepDuplicates = true;
  } else if (option == "--separator") {
    if (argument == option && i + 1 >= arguments.size()) throw UsageError("--separator needs a separator");
    request.separator = separatorOf(argument == option ? arguments[++i] : argument.substr(option.size() + 1));
  } else {
    return false;
  }
  return true;
}

// The arguments after --export or --import: the name, an optional file, --format and the
// program's import options.
TransferRequest parseTransfer(const CommandLineModes& modes, const std::string& mode,
                              const std::vector<std::string>& arguments) {
  std::vector<std::string> plain;
  std::string format;
  TransferRequest request;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (parseImportOption(modes, mode, arguments, i, request)) continue;
    if (argument == "--format" || argument.rfind("--format=", 0) == 0) {
      if (argument == "--format") {
        if (i + 1 >= arguments.size()) throw UsageError("--format needs a format");
        format = arguments[++i];
      } else {
        format = argument.substr(9);
      }
      bool known = false;
      for (const std::string& f : modes.formats) known = known || f == format;
      if (!known) throw UsageError("unknown format \"" + format + "\"");
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("unknown option \"" + argument + "\"");
    } else {
      plain.push_back(argument);
    }
  }
  if (plain.empty()) throw UsageError(mode + " needs a " + modes.nameKind + " name");
  if (mode == "--import" && plain.size() < 2) throw UsageError("--import needs a file to read");
  if (plain.size() > 2) throw UsageError("too many arguments after " + mode);
  request.name = dataFileStem(modes, plain[0]);
  if (plain.size() > 1) request.file = plain[1];
  request.format = format;
  return request;
}

bool endsWith(const std::string& name, std::string_view ending) {
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// An export named like a data file would replace it (STAFF.KV2 for STAFF.CSV, say). So would one
// named like a lock file, which must never be replaced (the lock would stay with the old file),
// or like the work file of an import (STAFF.KV2.new), which the import then renames over the data.
bool namedLikeOurFile(const CommandLineModes& modes, const std::string& path) {
  std::string name = toCapitals(path.substr(path.rfind('/') + 1));
  bool ours = endsWith(name, ".LCK");
  if (endsWith(name, ".NEW")) name.resize(name.size() - 4);
  for (const std::string& extension : modes.dataExtensions) ours = ours || endsWith(name, extension);
  return ours;
}

// A symbolic link is written behind, so the file it leads to is looked at too: a link named
// OUT.CSV that leads to STAFF.KV2 would otherwise put the export in place of the database. A
// link that leads nowhere is left to the writer, which names it.
void refuseDataFileTarget(const CommandLineModes& modes, const std::string& file) {
  bool ours = namedLikeOurFile(modes, file);
  try {
    ours = ours || namedLikeOurFile(modes, fileBehindName(file, LOC_EXPORT_WRITE));
  } catch (const RuntimeError&) {
  }
  if (ours) throw CommandLineError("will not write the export over " + file + ", a " + modes.program + " file");
}

void writeExport(const TransferRequest& request, const std::string& text, std::ostream& out) {
  if (isStandardStream(request.file)) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) throw CommandLineError("writing the standard output failed");
    return;
  }
  OutputFile output(request.file, request.file + "." + std::to_string(::getpid()) + ".new",
                    LOC_EXPORT_WRITE);
  output.write(text);
  output.commit();
}

std::string readImport(const TransferRequest& request, std::istream& in) {
  if (!isStandardStream(request.file)) return readWholeFile(request.file, LOC_IMPORT_READ);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw CommandLineError("reading the standard input failed");
  return text;
}

int runExport(const CommandLineModes& modes, const std::vector<std::string>& arguments,
              CommandStreams streams) {
  TransferRequest request = parseTransfer(modes, "--export", arguments);
  if (request.format.empty()) request.format = modes.formats.front();
  if (!isStandardStream(request.file)) refuseDataFileTarget(modes, request.file);
  writeExport(request, modes.exportText(request), streams.out);
  return 0;
}

int runImport(const CommandLineModes& modes, const std::vector<std::string>& arguments,
              CommandStreams streams) {
  TransferRequest request = parseTransfer(modes, "--import", arguments);
  ImportProblems problems(isStandardStream(request.file) ? "stdin" : request.file);
  problems.setStrict(request.strict);
  std::optional<std::string> text = importedText(readImport(request, streams.in), problems);
  if (text) {
    if (request.format.empty()) {
      request.format = modes.formatOfText ? modes.formatOfText(*text) : modes.formats.front();
    }
    modes.importText(request, *text, problems);
  }
  for (const std::string& message : problems.messages()) streams.err << message << '\n';
  if (problems.empty() && !problems.summary().empty()) streams.err << problems.summary() << '\n';
  return problems.empty() ? 0 : STATUS_FAILED;
}

bool isOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// "-h" and "--help" ask for the help wherever they stand ("--import --help").
bool asksForHelp(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") return true;
  }
  return false;
}

int showHelp(const CommandLineModes& modes, CommandStreams streams) {
  streams.out << modes.help << manualLine(modes.program);
  streams.out.flush();
  return streams.out ? 0 : STATUS_FAILED;
}

// The "Usage:" lines at the head of the help, up to its first empty line.
std::string usageLines(const std::string& help) {
  size_t end = help.find("\n\n");
  return end == std::string::npos ? help : help.substr(0, end + 1);
}

// The arguments of the full-screen program: plain ones, no more than it takes. Nothing when
// they are right; else the status of the refusal, with the message and the usage lines.
std::optional<int> refuseScreenArguments(const CommandLineModes& modes,
                                         const std::vector<std::string>& arguments,
                                         CommandStreams streams) {
  for (const std::string& argument : arguments) {
    if (isOption(argument)) {
      return reportUsageError(modes.program, "unknown option \"" + argument + "\"", streams.err);
    }
  }
  if (arguments.size() <= modes.screenArguments) return std::nullopt;
  streams.err << modes.program << ": unexpected argument \"" << arguments[modes.screenArguments]
              << "\"\n"
              << usageLines(modes.help);
  return STATUS_USAGE;
}

int runMode(const CommandLineModes& modes, const std::vector<std::string>& arguments,
            CommandStreams streams) {
  const std::string& mode = arguments.front();
  bool transfers = !modes.formats.empty();
  if (mode == "--version") {
    streams.out << modes.program << " (TOLVANE record-keeping suite) " << suiteVersion() << '\n';
    streams.out.flush();
    return streams.out ? 0 : STATUS_FAILED;
  }
  if (transfers && mode == "--export") return runExport(modes, arguments, streams);
  if (transfers && mode == "--import") return runImport(modes, arguments, streams);
  for (const CommandLineMode& other : modes.otherModes) {
    if (mode == other.option) return other.run(arguments, streams);
  }
  throw UsageError("unknown option \"" + mode + "\"");
}

}  // namespace

std::string commandLineName(const std::string& nameKind, const std::string& typed) {
  std::string name = toCapitals(typed);
  bool printable = true;
  for (unsigned char c : name) printable = printable && c >= ' ';
  if (name.empty() || name.size() > MOST_NAME_CHARACTERS || !isPlainFileStem(name) || !printable) {
    throw UsageError("\"" + typed + "\" is not a " + nameKind +
                     " name: at most 8 characters, without an extension or a folder");
  }
  return name;
}

int reportUsageError(const std::string& program, const std::string& message, std::ostream& err) {
  err << program << ": " << message << '\n'
      << "Try \"" << program << " --help\" for more information.\n";
  return STATUS_USAGE;
}

std::optional<int> runCommandLineMode(const CommandLineModes& modes,
                                      const std::vector<std::string>& arguments,
                                      CommandStreams streams) {
  if (arguments.empty()) return std::nullopt;
  if (asksForHelp(arguments)) return showHelp(modes, streams);
  if (!isOption(arguments.front())) return refuseScreenArguments(modes, arguments, streams);
  std::string prefix = modes.program + ": ";
  try {
    return runMode(modes, arguments, streams);
  } catch (const UsageError& error) {
    return reportUsageError(modes.program, error.what(), streams.err);
  } catch (const CommandLineError& error) {
    streams.err << prefix << error.what() << '\n';
  } catch (const RuntimeError& error) {
    streams.err << prefix << (error.detail().empty() ? error.what() : error.detail()) << '\n';
  } catch (const std::bad_alloc&) {
    streams.err << prefix << "not enough memory\n";
  }
  return STATUS_FAILED;
}

std::optional<int> runCommandLineMode(const CommandLineModes& modes,
                                      const std::vector<std::string>& arguments) {
  return runCommandLineMode(modes, arguments, CommandStreams{std::cin, std::cout, std::cerr});
}
