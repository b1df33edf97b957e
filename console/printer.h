// The printer as a byte stream. Lines end with CR LF; a line that reaches the line width set at
// start-up is broken by an inserted CR LF; control codes (form feed 12, condensed 27 15,
// condensed off 18) are plain bytes. Where the bytes go is a PrinterSink: a file in the current
// directory by default, a print command, or memory in tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes; throws RuntimeError (device fault) when the printer cannot take them.
  virtual void write(std::string_view bytes) = 0;
  // Ends the current print job: everything sent is delivered. Throws like write.
  virtual void endJob() {}
  // Drops the current job after an error, without throwing.
  virtual void abandonJob() {}
};

// How many bytes the file and command sinks hold back before one system call passes them on.
// They pass on what they hold at the end of each job, and when a job is abandoned after an
// error (before the error is reported), so nothing printed is lost.
constexpr size_t PRINTER_BUFFER_BYTES = 8192;

// Appends to a file, opened when the first byte of a job arrives.
class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;

 private:
  void flush();
  std::string path_;
  int fd_ = -1;
  std::string buffer_;
};

// Pipes each job into a command's standard input (for example a raw print queue). The command
// is an argument vector, run without a shell; a command that cannot start or that fails makes
// the printer "not ready".
class CommandPrinterSink : public PrinterSink {
 public:
  explicit CommandPrinterSink(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandPrinterSink() override;
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;

 private:
  void start();
  void flush();
  int finish();
  std::vector<std::string> argv_;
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

// The argument vector of a print command: its words split at blanks (no shell).
std::vector<std::string> splitPrintCommand(std::string_view command);

// The sink that the environment asks for: TOLVANE_PRINTER unset or empty appends to the file
// "PRINTER.OUT" in the current directory; a name ending in ".pdf" or "pdf|command args" prints
// to PDF (pdf_printer_sink.h); "|command args" pipes into a command; anything else is the name
// of a file to append to.
std::unique_ptr<PrinterSink> makePrinterSinkFromEnvironment();

class Printer {
 public:
  explicit Printer(PrinterSink& sink) : sink_(sink) {}
  // The automatic line width; 255 means lines are never broken.
  void setWidth(int width) { width_ = width; }
  int width() const { return width_; }
  // Prints text without ending the line.
  void print(std::string_view text);
  // Prints text and ends the line with CR LF.
  void printLine(std::string_view text = "");
  // Moves the print position to a column (from 1) of the line by printing blanks up to it.
  // When the line is already past that column, the line is ended first and the blanks go on
  // the new line. A column of 0 or below moves nothing; a column beyond the line width pads
  // with blanks and the automatic line break takes over.
  void moveToColumn(int column);
  // Sends bytes as they are (control codes), without counting columns.
  void sendRaw(std::string_view bytes);
  void formFeed() { sendRaw("\f"); }
  // Condensed print on (ESC SI) and off (DC2).
  void condensedOn() { sendRaw("\x1b\x0f"); }
  void condensedOff() { sendRaw("\x12"); }
  void endJob() { sink_.endJob(); }
  // Drops the job after an error. A job broken off in the middle of a line ends that line where
  // the printer still takes bytes, and the next job starts at the beginning of a line.
  void abandonJob();
  int column() const { return column_; }

 private:
  PrinterSink& sink_;
  int width_ = 80;
  int column_ = 0;  // characters printed on the current line
};
