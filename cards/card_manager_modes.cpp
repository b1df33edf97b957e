// VONDRIK's command-line modes: what --help says and which routines export and import.
#include "cards/card_transfer.h"

#include "console/key_script.h"
#include "program/print_mode.h"
#include "transfer/command_line.h"

namespace {

constexpr const char* HELP_START =
    "Usage: VONDRIK [NAME]\n"
    "       VONDRIK --export NAME [FILE]\n"
    "       VONDRIK --import NAME FILE [--strict]\n"
    "       VONDRIK --print-report NAME REPORT [--first N] [--last N] [--condensed]\n"
    "               [--printer TARGET]\n"
    "       VONDRIK --print-card NAME N [--form-feed] [--printer TARGET]\n"
    "       VONDRIK --record FILE | --keys FILE [--screen] [NAME]\n"
    "\n"
    "VONDRIK, the index-card manager. Without options it starts the full-screen\n"
    "program in the current directory, with NAME as the card file to offer\n"
    "first.\n"
    "\n"
    "  --export NAME [FILE]  write the cards of the card file NAME (NAME.VDK) as\n"
    "                        JSON to FILE, or to standard output: an array of\n"
    "                        cards, each with its \"number\", its 18 \"lines\", 10\n"
    "                        \"keywords\" and 10 \"values\"\n"
    "  --import NAME FILE    add the cards of the JSON file FILE (\"-\": standard\n"
    "                        input) after the last card of NAME.VDK, which is\n"
    "                        created when it does not exist. Every card is\n"
    "                        checked first: on any error nothing is written and\n"
    "                        each error is shown as FILE:LINE: what is wrong. A\n"
    "                        text longer than its line or keyword is cut at a\n"
    "                        blank, with a warning; a summary line ends it\n"
    "  --strict              with --import: every warning is an error\n"
    "  --print-report NAME REPORT\n"
    "                        print the report REPORT.RPT over the cards of\n"
    "                        NAME.VDK, as the report generator prints it\n"
    "  --first N, --last N   print cards N on, or up to card N (as typed at the\n"
    "                        screen: from 1, the last at most the number of\n"
    "                        cards)\n"
    "  --condensed           condensed print (the answer Y to \"USE condensed\n"
    "                        PRINT?\")\n"
    "  --print-card NAME N   print card N of NAME.VDK as PRINT CARDS does\n"
    "  --form-feed           a form feed after the card (the answer Y to \"Form\n"
    "                        feed?\")\n";

// The lines after the key-script options.
constexpr const char* HELP_END =
    "\n"
    "Text is UTF-8 in the JSON files and code page 437 in the card file;\n"
    "letters are stored as capitals. Exit status: 0 when everything was done,\n"
    "1 when something failed (a file missing or held by another program, a card\n"
    "number the screen refuses, a printer that fails), 2 for a wrong command\n"
    "line.\n"
    "\n"
    "Examples: VONDRIK --export NOTES notes.json\n"
    "          VONDRIK --print-report NOTES SALES --condensed --printer sales.pdf\n";

}  // namespace

CommandLineModes cardManagerModes() {
  CommandLineModes modes;
  modes.program = "VONDRIK";
  modes.nameKind = "card file";
  modes.help = std::string(HELP_START) + PRINTER_OPTION_HELP + KEY_SCRIPT_OPTIONS_HELP +
               STANDARD_OPTIONS_HELP + HELP_END;
  modes.screenArguments = 1;
  modes.dataExtensions = {".VDK", ".TEM", ".RPT", "TEMPFILE"};
  modes.formats = {"json"};
  modes.exportText = [](const TransferRequest& request) {
    CardsState state;
    state.currentCardFile = request.name;
    return exportCardsJson(state);
  };
  modes.importText = [](const TransferRequest& request, std::string_view text, ImportProblems& problems) {
    CardsState state;
    state.currentCardFile = request.name;
    importCardsJson(state, text, problems);
  };
  modes.otherModes = cardPrintModes();
  return modes;
}
