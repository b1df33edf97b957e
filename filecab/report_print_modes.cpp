// TOLVFILE --print-report, --print-layout and --print-definition: the report of "KVX REPORT
// SYSTEM" and the F4 listings of the layout and report editors, printed from the command line
// through the screens' own routines, with the locks that the screens' database and report
// choices take.
#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text_routines.h"
#include "console/typed_answer.h"
#include "filecab/database_files.h"
#include "filecab/database_transfer.h"
#include "filecab/layout_listing.h"
#include "filecab/maintenance_choice.h"
#include "filecab/report_file.h"
#include "filecab/report_listing.h"
#include "filecab/report_ranges.h"
#include "filecab/report_run.h"
#include "program/print_mode.h"
#include "storage/files.h"
#include "transfer/transfer_text.h"

namespace {

constexpr int LOC_PRINT_DATABASE_LOCK = 2601;
constexpr int LOC_PRINT_REPORT_LOCK = 2602;

constexpr const char* RANGE = "--range";
constexpr const char* DATABASE = "--database";

// The database as the report screen takes it: one that has a layout, locked as the screen's
// database choice locks it.
void takeLaidOutDatabase(FileCabState& state, const std::string& typed) {
  state.currentDatabase = commandLineName("database", typed);
  requireFile(layoutFileName(state.currentDatabase));
  if (readLayoutLengths(state).isEmpty()) {
    throw CommandLineError(layoutFileName(state.currentDatabase) + " has no fields");
  }
  lockForImport(state.databaseLock, dataFileName(state.currentDatabase), state.currentDatabase,
                LOC_PRINT_DATABASE_LOCK);
}

// The field a range names: its number, or its heading (letters in any case).
int rangeField(FileCabState& state, const std::string& given, const std::string& range) {
  if (std::optional<long> k = wholeNumberOf(given)) return static_cast<int>(std::min<long>(*k, MAX_FIELDS + 1));
  std::string heading = toCapitals(trimRight(given));
  int fieldCount = readLayoutLengths(state).fieldCount();
  for (int k = 1; k <= fieldCount; ++k) {
    if (!heading.empty() && trimRight(rangeLayoutField(state, k).heading) == heading) return k;
  }
  throw CommandLineError(std::string(RANGE) + " " + range + ": " + layoutFileName(state.currentDatabase) +
                         " has no field \"" + given + "\"");
}

// A bound typed as at the screen's "Enter minimum range: " (a date as its eight digits).
std::string rangeBound(const FieldDef& def, const std::string& typed, const std::string& which,
                       const std::string& range) {
  std::optional<FieldResult> answer = typedAnswer(fileCabinetStyle(), boundMask(def), typed);
  std::optional<std::string> bound = answer ? acceptedBound(def, *answer) : std::nullopt;
  if (!bound) {
    throw CommandLineError(std::string(RANGE) + " " + range + ": the " + which + " \"" + typed +
                           "\" is not one the screen takes for " + trimRight(def.heading) + " (" +
                           boundMask(def) + ")");
  }
  return *bound;
}

// FIELD=MIN..MAX, the field by number or heading; the range goes into the tables as the
// screen puts it there when its maximum is accepted.
void takeRange(FileCabState& state, ReportTables& tables, const std::string& range) {
  size_t equals = range.find('=');
  size_t dots = equals == std::string::npos ? std::string::npos : range.find("..", equals + 1);
  if (dots == std::string::npos) {
    throw CommandLineUsageError(std::string(RANGE) + " takes FIELD=MIN..MAX, not \"" + range + "\"");
  }
  int k = rangeField(state, range.substr(0, equals), range);
  if (!takesRange(state, k)) {
    throw CommandLineError(std::string(RANGE) + " " + range + ": field " + std::to_string(k) +
                           " is no character, numeric or date field of " +
                           layoutFileName(state.currentDatabase));
  }
  FieldDef def = rangeLayoutField(state, k);
  std::string minimum = rangeBound(def, range.substr(equals + 1, dots - equals - 1), "minimum", range);
  std::string maximum = rangeBound(def, range.substr(dots + 2), "maximum", range);
  tables.minimum[k] = minimum;
  tables.maximum[k] = maximum;
}

class ReportPrintModes {
 public:
  explicit ReportPrintModes(Clock* clock) : clock_(clock) {}

  // DATABASE [REPORT] [--range FIELD=MIN..MAX]...: the report named as at the screen's prompt
  // (ENTER there takes the database's name).
  static PrintSummary printReport(const CommandArguments& arguments, Console& con) {
    arguments.expectPlain("--print-report", {"a database name"}, 1);
    FileCabState state;
    takeLaidOutDatabase(state, arguments.plain()[0]);
    state.currentReport = arguments.plain().size() > 1 ? commandLineName("report", arguments.plain()[1])
                                                        : state.currentDatabase;
    requireFile(reportFileName(state.currentReport));
    requireFile(dataFileName(state.currentDatabase));
    ReportTables tables;
    for (const std::string& range : arguments.values(RANGE)) takeRange(state, tables, range);
    long records = printReportJob(con, state, tables);
    if (records == 0) return {"No matches found.", false};
    return {dataFileName(state.currentDatabase) + ": " + counted(records, "record", "records") +
            ", report " + reportFileName(state.currentReport)};
  }

  // DATABASE: the listing that F4 prints in the layout editor.
  static PrintSummary printLayout(const CommandArguments& arguments, Console& con) {
    arguments.expectPlain("--print-layout", {"a database name"});
    FileCabState state;
    state.currentDatabase = commandLineName("database", arguments.plain()[0]);
    requireFile(layoutFileName(state.currentDatabase));
    lockForImport(state.databaseLock, dataFileName(state.currentDatabase), state.currentDatabase,
                  LOC_PRINT_DATABASE_LOCK);
    openLayout(state);
    printLayoutListing(con, state);
    return {layoutFileName(state.currentDatabase) + ": layout of " + counted(state.fieldCount, "field", "fields")};
  }

  // REPORT [--database DATABASE]: the listing that F4 prints in the report editor, its heading
  // and field headings from the database (by default the one of the report's name).
  static PrintSummary printDefinition(const CommandArguments& arguments, Console& con) {
    arguments.expectPlain("--print-definition", {"a report name"});
    FileCabState state;
    state.currentReport = commandLineName("report", arguments.plain()[0]);
    state.currentDatabase = commandLineName("database", arguments.value(DATABASE).value_or(state.currentReport));
    requireFile(reportFileName(state.currentReport));
    if (arguments.has(DATABASE)) requireFile(layoutFileName(state.currentDatabase));
    if (fileExists(layoutFileName(state.currentDatabase))) {
      lockForImport(state.databaseLock, dataFileName(state.currentDatabase), state.currentDatabase,
                    LOC_PRINT_DATABASE_LOCK);
    }
    lockForImport(state.reportLock, reportFileName(state.currentReport), state.currentReport,
                  LOC_PRINT_REPORT_LOCK);
    openReport(state);
    printReportListing(con, state);
    return {reportFileName(state.currentReport) + ": definition of " +
            counted(state.lineCount, "line", "lines")};
  }

  std::vector<CommandLineMode> modes() const {
    return {mode("--print-report", {RANGE}, printReport), mode("--print-layout", {}, printLayout),
            mode("--print-definition", {DATABASE}, printDefinition)};
  }

 private:
  CommandLineMode mode(const std::string& option, std::vector<std::string> valueOptions,
                       std::function<PrintSummary(const CommandArguments&, Console&)> print) const {
    PrintModeSpec spec;
    spec.option = option;
    spec.valueOptions = std::move(valueOptions);
    spec.style = fileCabinetStyle();
    spec.clock = clock_;
    spec.print = std::move(print);
    return printMode(spec);
  }

  Clock* clock_;
};

}  // namespace

std::vector<CommandLineMode> reportPrintModes(Clock* clock) { return ReportPrintModes(clock).modes(); }
