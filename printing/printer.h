// The printer as a byte stream. Lines end with CR LF; a line that reaches the line width set at
// start-up is broken by an inserted CR LF; control codes (form feed 12, condensed 27 15,
// condensed off 18) are plain bytes. Where the bytes go is a PrinterSink: a file in the current
// directory by default, a print command, a PDF document, or memory in tests (printer_sinks.h,
// pdf_printer_sink.h; printer_setting.h picks one).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/run_report.h"

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes; throws RuntimeError (device fault) when the printer cannot take them, with the
  // printer and the cause as its detail ("printer PRINTER.OUT: Permission denied").
  virtual void write(std::string_view bytes) = 0;
  // Ends the current print job: everything sent is delivered. Throws like write.
  virtual void endJob() {}
  // Drops the current job after an error, without throwing.
  virtual void abandonJob() {}
  // Where the last job went, for messages: the file (the numbered PDF file that the job
  // became) or the command; empty when the sink cannot say.
  virtual std::string deliveredTo() const { return ""; }
  // How many pages the last job filled, for a sink that lays out its pages (PDF); else 0.
  virtual int lastJobPages() const { return 0; }
};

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
  // Feeds a form: the print head stands at column 1 of the new page.
  void formFeed();
  // Condensed print on (ESC SI) and off (DC2).
  void condensedOn() { sendRaw("\x1b\x0f"); }
  void condensedOff() { sendRaw("\x12"); }
  // Ends the job (see PrinterSink::endJob). A job that went somewhere the sink can name is
  // noted in the report given to noteJobsIn, one line per file or command.
  void endJob();
  // Drops the job after an error. A job broken off in the middle of a line ends that line where
  // the printer still takes bytes, and the next job starts at the beginning of a line.
  void abandonJob();
  int column() const { return column_; }
  // Where the printer notes each job it has delivered ("printed 3 pages to JOB3.pdf").
  void noteJobsIn(RunReport& report) { report_ = &report; }

 private:
  void printBlanks(int count);
  void send(std::string_view bytes);
  void noteJob();
  PrinterSink& sink_;
  RunReport* report_ = nullptr;
  bool jobHasBytes_ = false;
  std::map<std::string, int> jobsTo_;  // the jobs delivered to each file or command
  int width_ = 80;
  int column_ = 0;  // characters printed on the current line
};
