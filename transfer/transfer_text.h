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
  // A warning; under --strict (setStrict) it is a mistake like the others.
  void warn(long line, const std::string& what);
  // The same warning given once for the whole import, at the line it is first met.
  void warnOnce(long line, const std::string& what);
  void setStrict(bool strict) { strict_ = strict; }
  // True when nothing stops the import (warnings do not count).
  bool empty() const { return count_ == 0; }
  long count() const { return count_; }
  long warningCount() const { return warnings_; }
  // The line shown when the import succeeds: "LIST.ADR: 998 addresses added, 14 warnings."
  void setSummary(std::string summary) { summary_ = std::move(summary); }
  const std::string& summary() const { return summary_; }
  // The messages in the order of their lines (those of the whole file first), with a closing
  // line for those left out.
  std::vector<std::string> messages() const;
  const std::string& source() const { return source_; }

 private:
  void keep(long line, std::string message);
  std::string source_;
  std::vector<std::pair<long, std::string>> messages_;  // line (0: the whole file), message
  long count_ = 0;
  long warnings_ = 0;
  long leftOut_ = 0;
  bool strict_ = false;
  std::vector<std::string> warnedOnce_;
  std::string summary_;
};

// "1 address", "998 addresses".
std::string countOf(long count, const std::string& one, const std::string& many);
// The summary of an import that added `added` (already counted: "998 addresses added"), with
// the import's warnings counted after it.
std::string importSummary(const std::string& fileName, const std::string& added, const ImportProblems& problems);

// A stored field as UTF-8 text, without the blanks and zero bytes that pad it.
std::string exportedValue(std::string_view field);

// What to do with a value longer than its field: refuse it (a database's typed fields), or cut
// it at the last blank within the width, or at the width when there is none, with a warning.
enum class OverLength { Refuse, Cut };

// The stored form of an imported value: code page 437 through the screen's table, the letters
// made capitals (a-z and the code page's small letters that have a capital), the blanks at its
// end dropped. A text that is not UTF-8 is read as Windows-1252, with one warning for the
// import; a character that code page 437 lacks becomes its plain form, with a warning. When a
// character has no code page 437 byte at all, or the value is longer than `width` and is to be
// refused, the problem is added at the line, after `where` (such as: column "NAME"), and nothing
// is returned.
std::optional<std::string> importedValue(std::string_view text, int width, std::string_view where,
                                         long line, ImportProblems& problems,
                                         OverLength overLength = OverLength::Refuse);

// The text cut to the width at its last blank within the width (the blanks before the cut
// dropped), or at the width when there is none.
std::string cutAtBlank(std::string_view text, int width);

// The text of a file to import, as UTF-8 with LF line ends (plainTextOf); text in UTF-16 that
// does not convert is a problem of the file, and nothing is returned.
std::optional<std::string> importedText(std::string_view bytes, ImportProblems& problems);

// Refuses (with a CommandLineError) a data file that ends with an incomplete record: its
// records could not be exported whole, and records added after it would not line up.
void requireWholeRecords(const RecordFile& file);

// Writes a data file anew, its own bytes first and then the new records, in one atomic
// replacement: a failure leaves the file as it was.
void appendRecordsAtomically(const std::string& path, std::string_view newRecords, int location);

// Takes the lock of a data file for an import, which holds it until the file is replaced. A
// file that another program holds is a CommandLineError: "NAME is in use by another program."
void lockForImport(FileLock& lock, const std::string& dataPath, std::string_view name, int location);
