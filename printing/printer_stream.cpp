#include "printing/printer_stream.h"

namespace {

constexpr unsigned char BACKSPACE = 8;
constexpr unsigned char TAB = 9;
constexpr unsigned char LINE_FEED = 10;
constexpr unsigned char FORM_FEED = 12;
constexpr unsigned char CARRIAGE_RETURN = 13;
constexpr unsigned char CONDENSED_ON = 15;   // SI, also as ESC SI
constexpr unsigned char CONDENSED_OFF = 18;  // DC2
constexpr unsigned char ESCAPE = 27;
constexpr unsigned char DELETE = 127;
constexpr unsigned char NO_BREAK_BLANK = 255;
constexpr int TAB_CHARACTERS = 8;
constexpr int FOLD_BLANKS_PAST_DOTS = 1 << 30;

bool isPrintable(unsigned char c) {
  return c >= 32 && c != DELETE;
}
bool isBlank(unsigned char c) {
  return c == ' ' || c == NO_BREAK_BLANK;
}

class StreamReader {
 public:
  StreamReader(int linesPerPage, PrintedPageVisitor& visitor)
      : linesPerPage_(linesPerPage > 0 ? linesPerPage : 1), visitor_(visitor) {}

  void read(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      auto c = static_cast<unsigned char>(bytes[i]);
      if (isBlank(c)) {
        advanceOverBlank();
        ++i;
      } else if (isPrintable(c)) {
        i = printRun(bytes, i);
      } else if (c == ESCAPE) {
        if (i + 1 < bytes.size() && bytes[i + 1] == CONDENSED_ON) condensed_ = true;
        i += 2;
      } else {
        control(c);
        ++i;
      }
    }
  }

  int finish() {
    if (ink_ || pages_ == 0) endPage();
    return pages_;
  }

 private:
  int characterDots() const {
    return condensed_ ? CONDENSED_CHARACTER_DOTS : NORMAL_CHARACTER_DOTS;
  }
  int lineDots() const {
    return condensed_ ? CONDENSED_LINE_CHARACTERS * CONDENSED_CHARACTER_DOTS
                      : NORMAL_LINE_CHARACTERS * NORMAL_CHARACTER_DOTS;
  }

  void control(unsigned char c) {
    switch (c) {
      case CARRIAGE_RETURN:
        foldBlankLines();
        x_ = 0;
        break;
      case LINE_FEED:
        foldBlankLines();
        ++line_;
        x_ = 0;
        break;
      case FORM_FEED:
        endPage();
        break;
      case CONDENSED_ON:
        condensed_ = true;
        break;
      case CONDENSED_OFF:
        condensed_ = false;
        break;
      case TAB: {
        int stop = TAB_CHARACTERS * characterDots();
        x_ = (x_ / stop + 1) * stop;
        foldFarPastTheLine();
        break;
      }
      case BACKSPACE:
        x_ = x_ > characterDots() ? x_ - characterDots() : 0;
        break;
      default:
        break;  // codes this printer ignores
    }
  }

  // Blanks and tabs far past the end of the line fold as they come, not only when the line
  // ends, so that the position stays in range however many of them there are; the lines come
  // out the same.
  void advanceOverBlank() {
    x_ += characterDots();
    foldFarPastTheLine();
  }
  void foldFarPastTheLine() {
    if (x_ > FOLD_BLANKS_PAST_DOTS) {
      x_ -= lineDots();
      ++line_;
    }
  }

  // Blanks past the end of a line that fill whole lines are folded like any text (the blank
  // last lines of a card page keep their place); less than a line of them is let go, so that
  // a field padded to its width one column too far does not add an empty line.
  void foldBlankLines() {
    if (x_ > lineDots()) line_ += (x_ - lineDots()) / lineDots();
  }

  // Prints the non-blank characters from `start` that fit on the current line as one run and
  // returns the position after them. Blanks never fold a line; the first character that would
  // stand past the end of the line does, keeping its distance from the fold.
  size_t printRun(std::string_view bytes, size_t start) {
    const int width = characterDots();
    while (x_ + width > lineDots()) {
      x_ = x_ > lineDots() ? x_ - lineDots() : 0;
      ++line_;
    }
    while (line_ >= linesPerPage_) {
      visitor_.pageEnd();
      ++pages_;
      line_ -= linesPerPage_;
    }
    PrintedRun run;
    run.line = line_;
    run.x = x_;
    run.condensed = condensed_;
    size_t end = start;
    while (end < bytes.size() && isPrintable(static_cast<unsigned char>(bytes[end])) &&
           !isBlank(static_cast<unsigned char>(bytes[end])) && x_ + width <= lineDots()) {
      x_ += width;
      ++end;
    }
    run.text = bytes.substr(start, end - start);
    visitor_.run(run);
    ink_ = true;
    return end;
  }

  void endPage() {
    visitor_.pageEnd();
    ++pages_;
    line_ = 0;
    x_ = 0;
    ink_ = false;
  }

  int linesPerPage_;
  PrintedPageVisitor& visitor_;
  int line_ = 0;
  int x_ = 0;
  bool condensed_ = false;
  bool ink_ = false;  // something is printed on the current page
  int pages_ = 0;
};

}  // namespace

int readPrinterStream(std::string_view bytes, int linesPerPage, PrintedPageVisitor& visitor) {
  StreamReader reader(linesPerPage, visitor);
  reader.read(bytes);
  return reader.finish();
}

int runDots(const PrintedRun& run) {
  int width = run.condensed ? CONDENSED_CHARACTER_DOTS : NORMAL_CHARACTER_DOTS;
  return static_cast<int>(run.text.size()) * width;
}
