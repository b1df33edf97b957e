// What a program tells the person who ran it once its screen is gone: the cause of every error
// that its screens report by number only, and each file that its printer wrote. The screens keep
// the words they have; the program writes these lines to standard error when it ends, after the
// terminal is restored:
//
//   TOLVADDR: error 25 at 9021: printer /nonexistent/x.pdf: No such file or directory
//   TOLVADDR: printed 3 pages to JOB3.pdf
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class RuntimeError;

class RunReport {
 public:
  // An error that a screen reported: its number, its place and what caused it.
  void noteFailure(const RuntimeError& error);
  // A file that the printer wrote and what went into it ("printed 3 pages to JOB3.pdf"). A
  // file noted again (a printer file that each job adds to or replaces) keeps its place in the
  // list and takes the newer text.
  void noteFile(const std::string& file, const std::string& text);

  bool hasFailures() const { return failures_ > 0; }
  // The lines in the order they were noted.
  std::vector<std::string> lines() const;
  // Writes each line after the program's name ("TOLVADDR: ") to the stream.
  void writeTo(std::ostream& out, std::string_view program) const;

 private:
  struct Entry {
    std::string file;  // empty for a failure
    std::string text;
  };
  std::vector<Entry> entries_;
  int failures_ = 0;
};
