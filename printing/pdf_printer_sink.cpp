#include "printing/pdf_printer_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "base/errors.h"

namespace {

constexpr int LOC_PDF_FILE = 9021;
constexpr const char* PDF_COMMAND_PREFIX = "pdf|";
constexpr const char* PDF_EXTENSION = ".pdf";

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         startsWithIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string replaceAll(std::string text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The system's message of a failed file operation, or what failed when there is none (a work
// file that another program holds).
std::string causeOf(const RuntimeError& error) {
  return error.cause().empty() ? error.detail() : error.cause();
}

// The work file of a job: its own name for each job of each process, so that programs (or
// sinks) printing to the same target at the same time never write into one file.
std::string workFileName(const std::string& target) {
  static int jobs = 0;
  return target + "." + std::to_string(::getpid()) + "." + std::to_string(++jobs) + ".part";
}

}  // namespace

PdfPrinterSink::PdfPrinterSink(std::unique_ptr<PrinterSink> delivery, PaperSize paper)
    : delivery_(std::move(delivery)), paper_(paper) {}

PdfPrinterSink::~PdfPrinterSink() {
  try {
    endJob();
  } catch (...) {
    // Nobody is left to report to; the delivery has dropped its half-made job.
  }
}

void PdfPrinterSink::write(std::string_view bytes) {
  if (!started_) {
    delivery_->write({});
    started_ = true;
  }
  job_.append(bytes);
}

void PdfPrinterSink::endJob() {
  if (!started_) return;
  std::string job = std::move(job_);
  job_.clear();
  started_ = false;
  try {
    delivery_->write(renderPrinterPdf(job, paper_));
    delivery_->endJob();
    lastJobPages_ = printedPageCount(job, paper_);
  } catch (const RuntimeError&) {
    delivery_->abandonJob();
    throw;
  }
}

void PdfPrinterSink::abandonJob() {
  job_.clear();
  started_ = false;
  delivery_->abandonJob();
}

bool JobFilePrinterSink::numbered() const {
  return pattern_.find("%d") != std::string::npos;
}

std::string JobFilePrinterSink::nextTarget() {
  if (!numbered()) return pattern_;
  for (;; ++nextNumber_) {
    std::string name = replaceAll(pattern_, "%d", std::to_string(nextNumber_));
    // A symbolic link takes its number too, also one that leads nowhere.
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      ++nextNumber_;
      return name;
    }
  }
}

void JobFilePrinterSink::write(std::string_view bytes) {
  try {
    if (!writer_ && !output_) {
      target_ = nextTarget();
      if (numbered()) {
        writer_ = std::make_unique<AtomicFileWriter>(workFileName(target_), target_, LOC_PDF_FILE);
      } else {
        output_ = std::make_unique<OutputFile>(target_, workFileName(target_), LOC_PDF_FILE);
      }
    }
    if (writer_) writer_->write(bytes);
    if (output_) output_->write(bytes);
  } catch (const RuntimeError& error) {
    writer_.reset();
    output_.reset();
    throwPrinterFailure(LOC_PDF_FILE, pattern_, causeOf(error));
  }
}

void JobFilePrinterSink::endJob() {
  try {
    if (auto output = std::move(output_)) output->commit();
  } catch (const RuntimeError& error) {
    throwPrinterFailure(LOC_PDF_FILE, pattern_, causeOf(error));
  }
  if (!writer_) return;
  auto writer = std::move(writer_);
  try {
    // Another program printing to the same names may have taken the number meanwhile.
    while (!writer->commitAsNew(target_)) target_ = nextTarget();
  } catch (const RuntimeError& error) {
    throwPrinterFailure(LOC_PDF_FILE, pattern_, causeOf(error));
  }
}

void JobFilePrinterSink::abandonJob() {
  writer_.reset();
  output_.reset();
}

std::unique_ptr<PrinterSink> makePdfPrinterSink(const std::string& setting) {
  std::unique_ptr<PrinterSink> delivery;
  if (startsWithIgnoringCase(setting, PDF_COMMAND_PREFIX)) {
    delivery = std::make_unique<CommandPrinterSink>(
        splitPrintCommand(std::string_view(setting).substr(std::string_view(PDF_COMMAND_PREFIX).size())),
        setting);
  } else if (endsWithIgnoringCase(setting, PDF_EXTENSION)) {
    delivery = std::make_unique<JobFilePrinterSink>(setting);
  } else {
    return nullptr;
  }
  return std::make_unique<PdfPrinterSink>(std::move(delivery), paperSizeFromEnvironment());
}
