#include "program/print_mode.h"

#include <ostream>

#include "base/errors.h"
#include "console/quiet_terminal.h"
#include "printing/printer_setting.h"
#include "storage/files.h"
#include "transfer/transfer_text.h"

namespace {

constexpr const char* PRINTER_OPTION = "--printer";

// Where the job went, for the closing line: the file or command the printer names (the
// numbered PDF file a job became), else the setting as given.
std::string printedTo(const PrinterSink& sink, const std::optional<std::string>& setting) {
  std::string target = sink.deliveredTo();
  if (!target.empty()) return target;
  return setting && !setting->empty() ? *setting : "the printer";
}

int runPrint(const PrintModeSpec& spec, const std::vector<std::string>& arguments,
             CommandStreams streams) {
  std::vector<std::string> valueOptions = spec.valueOptions;
  valueOptions.push_back(PRINTER_OPTION);
  CommandArguments parsed(arguments, valueOptions, spec.flagOptions);
  std::optional<std::string> setting = parsed.value(PRINTER_OPTION);
  std::unique_ptr<PrinterSink> sink = makePrinterSinkFor(setting);
  QuietTerminal terminal;
  SystemClock systemClock;
  SystemProcessRunner processes;
  Console con(terminal, *sink, spec.clock ? *spec.clock : systemClock, processes, spec.style);
  PrintSummary summary;
  try {
    summary = spec.print(parsed, con);
  } catch (...) {
    con.printer().abandonJob();
    throw;
  }
  streams.err << summary.what;
  if (summary.printed) streams.err << ", to " << printedTo(*sink, setting);
  streams.err << '\n';
  return 0;
}

}  // namespace

std::string counted(long n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void requireFile(const std::string& name) {
  if (!fileExists(name)) throw CommandLineError(name + " not found");
}

CommandLineMode printMode(PrintModeSpec spec) {
  CommandLineMode mode;
  mode.option = spec.option;
  mode.run = [spec = std::move(spec)](const std::vector<std::string>& arguments, CommandStreams streams) {
    return runPrint(spec, arguments, streams);
  };
  return mode;
}
