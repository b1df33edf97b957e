// The sinks that take the printer's bytes: a file, a print command, or memory in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/printer.h"

// How many bytes the file and command sinks hold back before one system call passes them on.
// They pass on what they hold at the end of each job, and when a job is abandoned after an
// error (before the error is reported), so nothing printed is lost.
constexpr size_t PRINTER_BUFFER_BYTES = 65536;

// Appends to a file, opened when the first byte of a job arrives.
class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;
  std::string deliveredTo() const override { return path_; }

 private:
  void flush();
  std::string path_;
  int fd_ = -1;
  std::string buffer_;
};

// Pipes each job into a command's standard input (for example a raw print queue). The command
// is an argument vector, run without a shell; a command that cannot start or that fails makes
// the printer "not ready". The name stands for the command in messages (by default "|" and its
// words).
class CommandPrinterSink : public PrinterSink {
 public:
  explicit CommandPrinterSink(std::vector<std::string> argv, std::string name = "");
  ~CommandPrinterSink() override;
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;
  std::string deliveredTo() const override { return name_; }

 private:
  void start();
  void flush();
  int finish();
  std::vector<std::string> argv_;
  std::string name_;
  int pipeFd_ = -1;
  int pid_ = -1;
  std::string buffer_;
};

// Collects the bytes in memory, for tests; can be told to fail like a printer that is off.
class MemoryPrinterSink : public PrinterSink {
 public:
  void write(std::string_view bytes) override;
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }
  // After this many more bytes the printer reports a fault (negative: never).
  void failAfter(long bytes) { failAfter_ = bytes; }
  int jobs() const { return jobs_; }
  void endJob() override { ++jobs_; }

 private:
  std::string bytes_;
  long failAfter_ = -1;
  int jobs_ = 0;
};

// Throws the printer's failure: a device fault whose detail names the printer and the cause
// ("printer /x/y.pdf: No such file or directory").
[[noreturn]] void throwPrinterFailure(int location, const std::string& target, const std::string& cause);

// The argument vector of a print command: its words split at blanks (no shell).
std::vector<std::string> splitPrintCommand(std::string_view command);
