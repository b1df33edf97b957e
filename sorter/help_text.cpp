#include "sorter/help_text.h"

#include <cstdio>

#ifndef TOLVANE_VERSION
#define TOLVANE_VERSION "1.0"
#endif
#ifndef TOLVANE_MANUAL_FOLDER
#define TOLVANE_MANUAL_FOLDER "/usr/local/share/tolvane"
#endif

namespace sorter {

namespace {

constexpr const char* HELP =
    "Usage: SORTER [FILE] [/R] [/T[c]] [/Mn] [/Fn] [/[+|-]col[:len]]...\n"
    "              [/L[+|-]col[:len]]...\n"
    "\n"
    "Sorts lines, multi-line text records or fixed-length records. With FILE\n"
    "the file is sorted in place (through the work file FILE.$$$); without it\n"
    "the standard input is sorted to the standard output. Messages go to the\n"
    "standard error stream.\n"
    "\n"
    "  /R          reverse the order of every key\n"
    "  /T          records are groups of lines ended by an empty line;\n"
    "  /Tc         ... or by the first line that holds the character c\n"
    "  /Mn         lines of up to n characters (n above 132; the default is 132)\n"
    "  /Fn         fixed-length records of n bytes (1 to 32766)\n"
    "  /col        ascending key from column col to the end of the record\n"
    "  /col:len    ascending key of len bytes; /+col ascending, /-col descending\n"
    "  /Lcol       key compared without regard to case (/L-col descending)\n"
    "  --          every argument after it is a file name\n"
    "  --help, -h  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Up to 30 keys; the first is the most significant. /M and /F come before\n"
    "any key. An argument that begins with / and names an existing file is\n"
    "that file. SORTER_MEMORY sets the memory for sorting (bytes, or a number\n"
    "with K, M or G), SORTER_THREADS the threads of a large sort (1 to 64).\n"
    "Exit status: 0 after a sort, 1 after an error.\n"
    "\n"
    "Example: SORTER STAFF.KV2 /F75 /21\n"
    // SORTER uses none of the suite's libraries; the line is the one manualLine makes.
    "Manual: INSTRUCT.DOC (" TOLVANE_MANUAL_FOLDER "), man SORTER\n";

int printAndReport(const char* text) {
  bool written = std::fputs(text, stdout) >= 0;
  return std::fflush(stdout) == 0 && written ? 0 : 1;
}

}  // namespace

std::optional<int> runHelpOrVersion(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  if (arguments[0] == "--help" || arguments[0] == "-h") return printAndReport(HELP);
  if (arguments[0] == "--version") {
    return printAndReport("SORTER (TOLVANE record-keeping suite) " TOLVANE_VERSION "\n");
  }
  return std::nullopt;
}

}  // namespace sorter
