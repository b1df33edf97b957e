// TOLVADDR's command-line modes: what --help says and which routines export and import.
#include "addresser/address_transfer.h"

#include "console/key_script.h"
#include "program/print_mode.h"
#include "transfer/command_line.h"

namespace {

constexpr const char* HELP_START =
    "Usage: TOLVADDR\n"
    "       TOLVADDR --export NAME [FILE] [--format csv|vcard]\n"
    "       TOLVADDR --import NAME FILE [--format csv|vcard] [--separator SEP]\n"
    "                [--strict] [--keep-duplicates]\n"
    "       TOLVADDR --print-labels NAME [--across 1|3] [--first N] [--last N]\n"
    "                [--printer TARGET]\n"
    "       TOLVADDR --print-envelopes NAME [--return-address] [--first N]\n"
    "                [--last N] [--printer TARGET]\n"
    "       TOLVADDR --record FILE | --keys FILE [--screen]\n"
    "\n"
    "TOLVANE ADDRESSER: mailing lists, labels and envelopes. Without options it\n"
    "starts the full-screen program on the address files of the current\n"
    "directory.\n"
    "\n"
    "  --export NAME [FILE]  write the addresses of NAME.ADR to FILE, or to\n"
    "                        standard output; deleted addresses are left out.\n"
    "                        As CSV (the default: a header row NAME, COMPANY\n"
    "                        NAME, ADDRESS, ADDRESS 2, \"CITY, ST\", ZIP, PHONE,\n"
    "                        then one row per address) or as vCard 3.0 (FN, N,\n"
    "                        ORG, ADR, TEL)\n"
    "  --import NAME FILE    add the addresses of FILE (\"-\": standard input),\n"
    "                        CSV or vCard 2.1/3.0/4.0, after the last address of\n"
    "                        NAME.ADR, which is created when it does not exist.\n"
    "                        Letters become capitals; a telephone number is\n"
    "                        stored as (999)999-9999 when it has ten digits, and\n"
    "                        left blank with a warning otherwise. A value longer\n"
    "                        than its field is cut at a blank, a postcode that\n"
    "                        is no ZIP code goes at the end of the city line,\n"
    "                        a character code page 437 lacks becomes its plain\n"
    "                        form, each with a warning; an address the file\n"
    "                        already holds is skipped. On any error nothing is\n"
    "                        written; each message is shown as FILE:LINE: what\n"
    "                        is wrong, then a summary line\n"
    "  --separator SEP       with --import of CSV: comma, semicolon, tab or |;\n"
    "                        by default the one the header row shows. The\n"
    "                        headings of Google Contacts and Outlook exports\n"
    "                        are read too; other columns are named in a warning\n"
    "  --strict              with --import: every warning is an error\n"
    "  --keep-duplicates     with --import: keep the addresses the file or the\n"
    "                        import already holds\n"    "  --format FORMAT       csv or vcard; an import reads a text that begins\n"
    "                        with BEGIN:VCARD as vCard without being told\n"
    "  --print-labels NAME   print the labels of NAME.ADR as the Print screen\n"
    "                        does, with the margins of COMPANY.DAT\n"
    "  --across 1|3          labels one across (the default) or three across\n"
    "  --print-envelopes NAME\n"
    "                        print an envelope for each address of NAME.ADR,\n"
    "                        fed automatically (a form feed after each one)\n"
    "  --return-address      print the return address of COMPANY.DAT on each\n"
    "                        envelope\n"
    "  --first N, --last N   print records N on, or up to record N (as typed at\n"
    "                        the Print screen: from 1 to the number of records)\n";

// The lines after the key-script options.
constexpr const char* HELP_END =
    "\n"
    "Text is UTF-8 outside and code page 437 in the address file. Exit status:\n"
    "0 when everything was done, 1 when something failed (a file held by another\n"
    "program, a record number past the end of the file, a printer that fails), 2\n"
    "for a wrong command line.\n"
    "\n"
    "Examples: TOLVADDR --export CLIENTS clients.vcf --format vcard\n"
    "          TOLVADDR --print-labels CLIENTS --across 3 --printer 'LABELS%d.pdf'\n";

}  // namespace

CommandLineModes addresserModes() {
  CommandLineModes modes;
  modes.program = "TOLVADDR";
  modes.nameKind = "address file";
  modes.help = std::string(HELP_START) + PRINTER_OPTION_HELP + KEY_SCRIPT_OPTIONS_HELP +
               STANDARD_OPTIONS_HELP + HELP_END;
  modes.dataExtensions = {".ADR", "COMPANY.DAT", ".$$$"};
  modes.formats = {"csv", "vcard"};
  modes.importOptions = {"--keep-duplicates", "--separator"};
  modes.exportText = [](const TransferRequest& request) {
    AddresserState state;
    state.sessionName = request.name;
    return request.format == "vcard" ? exportAddressesVcard(state) : exportAddressesCsv(state);
  };
  modes.importText = [](const TransferRequest& request, std::string_view text, ImportProblems& problems) {
    AddresserState state;
    state.sessionName = request.name;
    AddressImportOptions options{request.keepDuplicates, request.separator};
    if (request.format == "vcard") {
      importAddressesVcard(state, text, problems, options);
    } else {
      importAddressesCsv(state, text, problems, options);
    }
  };
  modes.formatOfText = addressFormatOf;
  modes.otherModes = labelPrintModes();
  return modes;
}
