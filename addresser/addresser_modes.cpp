// TOLVADDR's command-line modes: what --help says and which routines export and import.
#include "addresser/address_transfer.h"

namespace {

constexpr const char* HELP =
    "Usage: TOLVADDR\n"
    "       TOLVADDR --export NAME [FILE] [--format csv|vcard]\n"
    "       TOLVADDR --import NAME FILE [--format csv|vcard]\n"
    "\n"
    "TOLVANE ADDRESSER, mailing lists, labels and envelopes. Without options it starts\n"
    "the full-screen program on the address files of the current directory.\n"
    "\n"
    "  --export NAME [FILE]  write the addresses of NAME.ADR to FILE, or to standard\n"
    "                        output; deleted addresses are left out. As CSV (the\n"
    "                        default: a header row NAME, COMPANY NAME, ADDRESS,\n"
    "                        ADDRESS 2, \"CITY, ST\", ZIP, PHONE, then one row per\n"
    "                        address) or as vCard 3.0 (FN, N, ORG, ADR, TEL)\n"
    "  --import NAME FILE    add the addresses of FILE (\"-\": standard input), CSV or\n"
    "                        vCard 3.0/4.0, after the last address of NAME.ADR, which\n"
    "                        is created when it does not exist. Letters become\n"
    "                        capitals; a telephone number is stored as (999)999-9999\n"
    "                        when it has ten digits, and left blank with a warning\n"
    "                        otherwise. Every address is checked first: on any error\n"
    "                        nothing is written and each error is shown as\n"
    "                        FILE:LINE: what is wrong\n"
    "  --format FORMAT       csv or vcard; an import reads a text that begins with\n"
    "                        BEGIN:VCARD as vCard without being told\n"
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "Text is UTF-8 outside and code page 437 in the address file. Exit status: 0 when\n"
    "everything was done, 1 when something failed, 2 for a wrong command line.\n"
    "\n"
    "Example: TOLVADDR --export CLIENTS clients.vcf --format vcard\n"
    "The manual is INSTRUCT.DOC.\n";

}  // namespace

CommandLineModes addresserModes() {
  CommandLineModes modes;
  modes.program = "TOLVADDR";
  modes.nameKind = "address file";
  modes.help = HELP;
  modes.dataExtensions = {".ADR", "COMPANY.DAT", ".$$$"};
  modes.formats = {"csv", "vcard"};
  modes.exportText = [](const TransferRequest& request) {
    AddresserState state;
    state.sessionName = request.name;
    return request.format == "vcard" ? exportAddressesVcard(state) : exportAddressesCsv(state);
  };
  modes.importText = [](const TransferRequest& request, std::string_view text, ImportProblems& problems) {
    AddresserState state;
    state.sessionName = request.name;
    if (request.format == "vcard") {
      importAddressesVcard(state, text, problems);
    } else {
      importAddressesCsv(state, text, problems);
    }
  };
  modes.formatOfText = addressFormatOf;
  return modes;
}
