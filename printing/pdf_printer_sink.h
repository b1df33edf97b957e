// Printing to PDF: each print job becomes one PDF document, written to a file or piped into a
// command (a print queue). The programs print exactly as to the raw printer; the job's bytes are
// kept until the job ends and then drawn by the PDF renderer.
#pragma once

#include <memory>
#include <string>

#include "printing/pdf_renderer.h"
#include "printing/printer_sinks.h"
#include "storage/files.h"

// Collects a job, turns it into PDF at its end and hands the document to the delivery sink
// (a JobFilePrinterSink or a CommandPrinterSink). The delivery is opened with the first byte of
// a job, so that a folder that cannot be written or a command that cannot start is reported
// while the program prints, as with the raw printer; a command that fails is reported when the
// job ends. A job still open when the sink goes away (the program ends) is delivered then.
class PdfPrinterSink : public PrinterSink {
 public:
  PdfPrinterSink(std::unique_ptr<PrinterSink> delivery, PaperSize paper);
  ~PdfPrinterSink() override;
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;
  std::string deliveredTo() const override { return delivery_->deliveredTo(); }
  int lastJobPages() const override { return lastJobPages_; }

 private:
  std::unique_ptr<PrinterSink> delivery_;
  PaperSize paper_;
  std::string job_;
  bool started_ = false;
  int lastJobPages_ = 0;
};

// Writes each job as a whole file, through a work file renamed over the target when the job is
// complete, so a reader never sees half a document. Every "%d" in the name stands for the job's
// number: the first number, from 1 and above those already used, whose file does not exist yet.
// The number is taken when the file is put in place, without replacing a file that another
// program made meanwhile. Without "%d" every job replaces the file (or, for a device or a FIFO,
// is written to it: an OutputFile). Failures are "printer not ready", with the name as given
// and the cause.
class JobFilePrinterSink : public PrinterSink {
 public:
  explicit JobFilePrinterSink(std::string pattern) : pattern_(std::move(pattern)) {}
  void write(std::string_view bytes) override;
  void endJob() override;
  void abandonJob() override;
  std::string deliveredTo() const override { return target_; }

 private:
  bool numbered() const;
  std::string nextTarget();
  std::string pattern_;
  std::string target_;
  int nextNumber_ = 1;
  std::unique_ptr<AtomicFileWriter> writer_;  // a numbered job
  std::unique_ptr<OutputFile> output_;        // a job without "%d"
};

// The sink for a printer setting that names a PDF target: a file name ending in ".pdf" (in any
// case) or "pdf|COMMAND". Returns nullptr for every other setting. The paper is TOLVANE_PAPER's.
std::unique_ptr<PrinterSink> makePdfPrinterSink(const std::string& setting);
