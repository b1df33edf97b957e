// TOLVADDR --print-labels and --print-envelopes: the layouts of "PRINT MAILING LABLES" printed
// from the command line, through the screen's own print routines, on the address file and the
// settings of COMPANY.DAT as the screen finds them, with the address file locked as a session
// holds it.
#include <string>

#include "addresser/address_file.h"
#include "addresser/address_transfer.h"
#include "addresser/label_printing.h"
#include "program/print_mode.h"
#include "storage/files.h"
#include "transfer/transfer_text.h"

namespace {

constexpr int LOC_PRINT_LOCK = 3121;

constexpr const char* FIRST = "--first";
constexpr const char* LAST = "--last";
constexpr const char* ACROSS = "--across";
constexpr const char* RETURN_ADDRESS = "--return-address";

struct LabelRun {
  AddresserState state;
  FileLock lock;
  long first = 1;
  long last = 0;
};

// The address file named on the command line, locked and opened; the range checked as the
// screen checks the typed record numbers: the first from 1 to the record count, the last from
// the first to the count (ENTER for each: 1 and the count).
void openForPrinting(const std::string& mode, const CommandArguments& arguments, LabelRun& run) {
  arguments.expectPlain(mode, {"an address file name"});
  run.state.sessionName = commandLineName("address file", arguments.plain()[0]);
  std::optional<long> first = arguments.wholeNumber(FIRST);
  std::optional<long> last = arguments.wholeNumber(LAST);
  std::string name = addressFileName(run.state.sessionName);
  requireFile(name);
  lockForImport(run.lock, name, run.state.sessionName, LOC_PRINT_LOCK);
  run.state.settings = loadSettings();
  openAddressFile(run.state);
  long count = run.state.recordCount;
  std::string records = name + " has " + (count == 0 ? "no records" : counted(count, "record", "records"));
  if (first && !takesRecordNumber(*first, 1, count)) {
    throw CommandLineError("--first " + std::to_string(*first) + ": " + records);
  }
  run.first = first.value_or(1);
  run.last = last.value_or(count);
  if (last && *last < run.first) {
    throw CommandLineError("--last " + std::to_string(*last) + " is before the first record printed, " +
                           std::to_string(run.first));
  }
  if (last && !takesRecordNumber(*last, run.first, count)) {
    throw CommandLineError("--last " + std::to_string(*last) + ": " + records);
  }
}

PrintSummary printLabels(const CommandArguments& arguments, Console& con) {
  LabelRun run;
  std::string across = arguments.value(ACROSS).value_or("1");
  if (across != "1" && across != "3") throw CommandLineUsageError("--across takes 1 or 3, not \"" + across + "\"");
  openForPrinting("--print-labels", arguments, run);
  long labels = across == "3" ? printThreeAcross(con, run.state, run.first, run.last)
                              : printOneAcross(con, run.state, run.first, run.last);
  return {addressFileName(run.state.sessionName) + ": " + counted(labels, "label", "labels") + ", " +
          across + " across"};
}

// Envelopes are fed automatically: each one is followed by its form feed, and none waits for
// "INSERT ENVELOPE". The return address is the screen's answer Y, which it offers only when
// COMPANY.DAT exists.
PrintSummary printEnvelopesMode(const CommandArguments& arguments, Console& con) {
  LabelRun run;
  openForPrinting("--print-envelopes", arguments, run);
  run.state.feedType = "A";
  run.state.returnAddressWanted = arguments.has(RETURN_ADDRESS) ? "Y" : "N";
  if (arguments.has(RETURN_ADDRESS) && !fileExists(SETTINGS_FILE)) {
    throw CommandLineError(std::string(RETURN_ADDRESS) + ": there is no " + SETTINGS_FILE +
                           " to take the return address from");
  }
  long envelopes = printEnvelopes(con, run.state, run.first, run.last);
  return {addressFileName(run.state.sessionName) + ": " + counted(envelopes, "envelope", "envelopes") +
          (arguments.has(RETURN_ADDRESS) ? " with the return address" : "")};
}

}  // namespace

std::vector<CommandLineMode> labelPrintModes() {
  PrintModeSpec labels{"--print-labels", {FIRST, LAST, ACROSS}, {}, addresserStyle(), nullptr, printLabels};
  PrintModeSpec envelopes{"--print-envelopes", {FIRST, LAST}, {RETURN_ADDRESS}, addresserStyle(), nullptr,
                          printEnvelopesMode};
  return {printMode(labels), printMode(envelopes)};
}
