// TOLVFILE's command-line modes: what --help says and which routines export and import.
#include "filecab/database_transfer.h"

#include "console/key_script.h"
#include "program/print_mode.h"
#include "transfer/command_line.h"

namespace {

constexpr const char* HELP_START =
    "Usage: TOLVFILE\n"
    "       TOLVFILE --export NAME [FILE]\n"
    "       TOLVFILE --import NAME FILE [--separator SEP] [--strict]\n"
    "       TOLVFILE --record FILE | --keys FILE [--screen]\n"
    "       TOLVFILE --print-report NAME [REPORT] [--range FIELD=MIN..MAX]...\n"
    "                [--printer TARGET]\n"
    "       TOLVFILE --print-layout NAME [--printer TARGET]\n"
    "       TOLVFILE --print-definition REPORT [--database NAME] [--printer TARGET]\n"
    "\n"
    "TOLVANE FILE CABINET, a small database manager. Without options it starts\n"
    "the full-screen program on the databases of the current directory.\n"
    "\n"
    "  --export NAME [FILE]  write the records of database NAME (NAME.KV2) as CSV\n"
    "                        to FILE, or to standard output: a header row of the\n"
    "                        field headings, then one row per record; deleted\n"
    "                        records are left out\n"
    "  --import NAME FILE    add the rows of the CSV file FILE (\"-\": standard\n"
    "                        input) to the end of NAME.KV2; its header row names\n"
    "                        the fields by their headings, in any order. Every\n"
    "                        row is checked first: on any error nothing is\n"
    "                        written and each error is shown as\n"
    "                        FILE:LINE: what is wrong; otherwise a summary line\n"
    "                        says how many records were added\n"
    "  --separator SEP       with --import: the separator of the CSV columns\n"
    "                        (comma, semicolon, tab or |); by default the one\n"
    "                        the header row shows\n"
    "  --strict              with --import: every warning is an error\n"
    "  --print-report NAME [REPORT]\n"
    "                        print the report REPORT.KV3 (by default NAME.KV3)\n"
    "                        over the records of database NAME, as the Print\n"
    "                        screen prints it\n"
    "  --range FIELD=MIN..MAX\n"
    "                        only the records whose field (its number or its\n"
    "                        heading) lies between MIN and MAX, typed as at\n"
    "                        the screen (a date as MMDDYYYY); more than one\n"
    "                        --range: the records in all of them\n"
    "  --print-layout NAME   print the listing of the layout of NAME (F4 in the\n"
    "                        layout editor)\n"
    "  --print-definition REPORT\n"
    "                        print the listing of REPORT.KV3 (F4 in the report\n"
    "                        editor)\n"
    "  --database NAME       the database whose name and field headings that\n"
    "                        listing shows; by default the one named REPORT\n";

// The lines after the key-script options.
constexpr const char* HELP_END =
    "\n"
    "Text is UTF-8 in the CSV files and code page 437 in the database; dates\n"
    "are MM-DD-YYYY (an import also takes YYYY-MM-DD). Exit status: 0 when\n"
    "everything was done (a report that no record matches prints nothing and\n"
    "says \"No matches found.\"), 1 when something failed (a file missing or held\n"
    "by another program, a range the screen refuses, a printer that fails), 2\n"
    "for a wrong command line.\n"
    "\n"
    "Examples: TOLVFILE --export STAFF staff.csv\n"
    "          TOLVFILE --print-report STAFF PAY --range HIRED=01011990..12311990\n";

}  // namespace

CommandLineModes fileCabinetModes() {
  CommandLineModes modes;
  modes.program = "TOLVFILE";
  modes.nameKind = "database";
  modes.help = std::string(HELP_START) + PRINTER_OPTION_HELP + KEY_SCRIPT_OPTIONS_HELP +
               STANDARD_OPTIONS_HELP + HELP_END;
  modes.dataExtensions = {".KV1", ".KV2", ".KV3", ".TMP"};
  modes.formats = {"csv"};
  modes.importOptions = {"--separator"};
  modes.exportText = [](const TransferRequest& request) {
    FileCabState state;
    state.currentDatabase = request.name;
    return exportDatabaseCsv(state);
  };
  modes.importText = [](const TransferRequest& request, std::string_view text, ImportProblems& problems) {
    FileCabState state;
    state.currentDatabase = request.name;
    importDatabaseCsv(state, text, problems, request.separator);
  };
  modes.otherModes = reportPrintModes();
  return modes;
}
