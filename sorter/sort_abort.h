// The one way a sort stops on an error: an exception carrying the text that follows
// "ABORT -- ", caught in main, which reports it and ends with exit status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace sorter {

class SortAborted : public std::runtime_error {
 public:
  explicit SortAborted(const std::string& message) : std::runtime_error(message) {}
};

// Stops the sort with the given message. Most messages end in a newline, so the
// "ABORT" line is followed by an empty line, as users of the utility are used to.
[[noreturn]] inline void abortSort(const std::string& message) { throw SortAborted(message); }

// The line written to standard error for an aborted sort.
inline std::string abortLine(const std::string& message) { return "ABORT -- " + message + "\n"; }

// Messages shared by several phases of the sort.
inline const char* const MSG_READ_INPUT = "Error reading input file\n";
inline const char* const MSG_WRITE_OUTPUT = "Error writing output file\n";
inline const char* const MSG_READ_MERGE = "I/O Error reading merge file\n";
inline const char* const MSG_WRITE_MERGE = "Error writing to merge file\n";
inline const char* const MSG_CREATE_MERGE = "Unable to create merge file";
inline const char* const MSG_INCOMPLETE_RECORD = "Incomplete record at end of input\n";
inline const char* const MSG_TOO_LONG = "Record longer than 65534 bytes\n";
inline const char* const MSG_AFTER_END_MARK =
    "Input file continues after a Ctrl-Z end-of-file mark\n";

}  // namespace sorter
