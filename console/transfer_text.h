// Field values between the outside world and the data files, for the programs' import and
// export modes: UTF-8 text outside, code page 437 in fixed-width, blank-padded fields inside.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mistakes an import found, each reported as "SOURCE:LINE: what is wrong" (or
// "SOURCE: what is wrong" for the file as a whole). After the first hundred only their number
// is kept, so that a wrong file does not flood the terminal.
class ImportProblems {
 public:
  explicit ImportProblems(std::string source) : source_(std::move(source)) {}
  void add(long line, const std::string& what);
  void addForFile(const std::string& what);
  bool empty() const { return count_ == 0; }
  long count() const { return count_; }
  // The messages, with a closing line for those left out.
  std::vector<std::string> messages() const;
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  std::vector<std::string> messages_;
  long count_ = 0;
};

// A stored field as UTF-8 text, without the blanks and zero bytes that pad it.
std::string exportedValue(std::string_view field);

// The stored form of an imported value: code page 437 through the screen's table, the letters
// a-z made capitals as the field editor makes them, the blanks at its end dropped. When a
// character has no code page 437 byte or the value is longer than `width`, the problem is
// added for the column and the line, and nothing is returned.
std::optional<std::string> importedValue(std::string_view utf8, int width, std::string_view column,
                                         long line, ImportProblems& problems);

// Letters a-z made capitals, as every program's field editor delivers them.
std::string toCapitals(std::string_view text);
