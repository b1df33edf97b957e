// TOLVFILE's command-line modes: what --help says and which routines export and import.
#include "filecab/database_transfer.h"

#include "console/key_script.h"

namespace {

constexpr const char* HELP_START =
    "Usage: TOLVFILE\n"
    "       TOLVFILE --export NAME [FILE]\n"
    "       TOLVFILE --import NAME FILE\n"
    "       TOLVFILE --record FILE | --keys FILE [--screen]\n"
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
    "                        FILE:LINE: what is wrong\n";

// The lines after the key-script options.
constexpr const char* HELP_END =
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "Text is UTF-8 in the CSV files and code page 437 in the database; dates\n"
    "are MM-DD-YYYY (an import also takes YYYY-MM-DD). Exit status: 0 when\n"
    "everything was done, 1 when something failed, 2 for a wrong command line.\n"
    "\n"
    "Example: TOLVFILE --export STAFF staff.csv\n";

}  // namespace

CommandLineModes fileCabinetModes() {
  CommandLineModes modes;
  modes.program = "TOLVFILE";
  modes.nameKind = "database";
  modes.help = std::string(HELP_START) + KEY_SCRIPT_OPTIONS_HELP + HELP_END;
  modes.dataExtensions = {".KV1", ".KV2", ".KV3", ".TMP"};
  modes.formats = {"csv"};
  modes.exportText = [](const TransferRequest& request) {
    FileCabState state;
    state.currentDatabase = request.name;
    return exportDatabaseCsv(state);
  };
  modes.importText = [](const TransferRequest& request, std::string_view text, ImportProblems& problems) {
    FileCabState state;
    state.currentDatabase = request.name;
    importDatabaseCsv(state, text, problems);
  };
  return modes;
}
