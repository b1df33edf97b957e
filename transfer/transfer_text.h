// Field values between the outside world and the data files, for the programs' import and
// export modes: UTF-8 text outside, code page 437 in fixed-width, blank-padded fields inside.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_routines.h"

class FileLock;
class RecordFile;

// A failure of an import or export as a whole (a data file without a layout, say), reported as
// "PROGRAM: message" with exit status 1.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mistakes an import found, each reported as "SOURCE:LINE: what is wrong" (or
// "SOURCE: what is wrong" for the file as a whole), and its warnings ("SOURCE:LINE: warning:
// ..."), which do not stop it. After the first hundred messages only their number is kept, so
// that a wrong file does not flood the terminal.
class ImportProblems {
 public:
  explicit ImportProblems(std::string source) : source_(std::move(source)) {}
  void add(long line, const std::string& what);
  void addForFile(const std::string& what);
  void warn(long line, const std::string& what);
  // True when nothing stops the import (warnings do not count).
  bool empty() const { return count_ == 0; }
  long count() const { return count_; }
  // The messages in the order of their lines (those of the whole file first), with a closing
  // line for those left out.
  std::vector<std::string> messages() const;
  const std::string& source() const { return source_; }

 private:
  void keep(long line, std::string message);
  std::string source_;
  std::vector<std::pair<long, std::string>> messages_;  // line (0: the whole file), message
  long count_ = 0;
  long leftOut_ = 0;
};

// A stored field as UTF-8 text, without the blanks and zero bytes that pad it.
std::string exportedValue(std::string_view field);

// The stored form of an imported value: code page 437 through the screen's table, the letters
// a-z made capitals as the field editor makes them, the blanks at its end dropped. When a
// character has no code page 437 byte or the value is longer than `width`, the problem is
// added at the line, after `where` (such as: column "NAME"), and nothing is returned.
std::optional<std::string> importedValue(std::string_view utf8, int width, std::string_view where,
                                         long line, ImportProblems& problems);

// Refuses (with a CommandLineError) a data file that ends with an incomplete record: its
// records could not be exported whole, and records added after it would not line up.
void requireWholeRecords(const RecordFile& file);

// Writes a data file anew, its own bytes first and then the new records, in one atomic
// replacement: a failure leaves the file as it was.
void appendRecordsAtomically(const std::string& path, std::string_view newRecords, int location);

// Takes the lock of a data file for an import, which holds it until the file is replaced. A
// file that another program holds is a CommandLineError: "NAME is in use by another program."
void lockForImport(FileLock& lock, const std::string& dataPath, std::string_view name, int location);
