#include "printing/printer.h"

#include <algorithm>

#include "base/errors.h"

namespace {

// Whether every character of the text takes a column: no line end or other control code.
bool allPrinting(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 32) return false;
  }
  return true;
}

}  // namespace

void Printer::print(std::string_view text) {
  // Most texts end before the line width and hold no control code: they go as they are.
  bool fits = width_ >= 255 || (column_ <= width_ && static_cast<size_t>(width_ - column_) >= text.size());
  if (fits && allPrinting(text)) {
    column_ += static_cast<int>(text.size());
    send(text);
    return;
  }
  // Otherwise the text goes to the sink in runs, cut where the automatic line break puts its
  // CR LF.
  size_t runStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      column_ = 0;
      continue;
    }
    if (width_ < 255 && column_ >= width_) {
      send(text.substr(runStart, i - runStart));
      send("\r\n");
      runStart = i;
      column_ = 0;
    }
    if (static_cast<unsigned char>(c) >= 32) ++column_;
  }
  send(text.substr(runStart));
}

void Printer::printLine(std::string_view text) {
  print(text);
  send("\r\n");
  column_ = 0;
}

void Printer::moveToColumn(int column) {
  if (column <= 0) return;
  if (column_ + 1 > column) printLine();
  int blanks = column - 1 - column_;
  if (blanks > 0) printBlanks(blanks);
}

void Printer::printBlanks(int count) {
  static const std::string BLANKS(256, ' ');
  for (; count > 0; count -= static_cast<int>(BLANKS.size())) {
    print(std::string_view(BLANKS).substr(0, static_cast<size_t>(std::min<int>(count, BLANKS.size()))));
  }
}

void Printer::send(std::string_view bytes) {
  jobHasBytes_ = true;
  sink_.write(bytes);
}

void Printer::endJob() {
  sink_.endJob();
  if (jobHasBytes_) noteJob();
  jobHasBytes_ = false;
}

// "printed 3 pages to JOB3.pdf" for a sink that counts pages; "printed 2 jobs to PRINTER.OUT"
// for the others, counted per file or command.
void Printer::noteJob() {
  std::string place = sink_.deliveredTo();
  if (!report_ || place.empty()) return;
  int pages = sink_.lastJobPages();
  int jobs = ++jobsTo_[place];
  std::string what = pages > 0 ? std::to_string(pages) + (pages == 1 ? " page" : " pages")
                               : std::to_string(jobs) + (jobs == 1 ? " job" : " jobs");
  report_->noteFile(place, "printed " + what + " to " + place);
}

void Printer::abandonJob() {
  if (column_ > 0) {
    try {
      send("\r\n");
    } catch (const RuntimeError&) {
      // A printer that refuses bytes gets no line end either.
    }
  }
  column_ = 0;
  jobHasBytes_ = false;
  sink_.abandonJob();
}

void Printer::sendRaw(std::string_view bytes) {
  send(bytes);
}

void Printer::formFeed() {
  sendRaw("\f");
  column_ = 0;
}
