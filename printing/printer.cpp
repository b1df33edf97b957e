#include "printing/printer.h"

#include "base/errors.h"

void Printer::print(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      out += c;
      column_ = 0;
      continue;
    }
    if (width_ < 255 && column_ >= width_) {
      out += "\r\n";
      column_ = 0;
    }
    out += c;
    if (static_cast<unsigned char>(c) >= 32) ++column_;
  }
  sink_.write(out);
}

void Printer::printLine(std::string_view text) {
  print(text);
  sink_.write("\r\n");
  column_ = 0;
}

void Printer::moveToColumn(int column) {
  if (column <= 0) return;
  if (column_ + 1 > column) printLine();
  int blanks = column - 1 - column_;
  if (blanks > 0) print(std::string(static_cast<size_t>(blanks), ' '));
}

void Printer::abandonJob() {
  if (column_ > 0) {
    try {
      sink_.write("\r\n");
    } catch (const RuntimeError&) {
      // A printer that refuses bytes gets no line end either.
    }
  }
  column_ = 0;
  sink_.abandonJob();
}

void Printer::sendRaw(std::string_view bytes) {
  sink_.write(bytes);
}

void Printer::formFeed() {
  sendRaw("\f");
  column_ = 0;
}
