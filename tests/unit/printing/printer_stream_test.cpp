#include "printing/printer_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each page as its runs, written "line/x/pitch text" (pitch N normal, C condensed).
class PageRecorder : public PrintedPageVisitor {
 public:
  void run(const PrintedRun& run) override {
    current_.push_back(std::to_string(run.line) + "/" + std::to_string(run.x) + "/" +
                       (run.condensed ? "C " : "N ") + std::string(run.text));
  }
  void pageEnd() override {
    pages.push_back(current_);
    current_.clear();
  }
  std::vector<std::vector<std::string>> pages;

 private:
  std::vector<std::string> current_;
};

std::vector<std::vector<std::string>> pagesOf(const std::string& bytes, int linesPerPage = 63) {
  PageRecorder recorder;
  int count = readPrinterStream(bytes, linesPerPage, recorder);
  EXPECT_EQ(count, static_cast<int>(recorder.pages.size()));
  return recorder.pages;
}

constexpr int N = NORMAL_CHARACTER_DOTS;
constexpr int C = CONDENSED_CHARACTER_DOTS;

TEST(PrinterStream, PagesAreEjectedByFormFeedsAndByRunningPastTheLastLine) {
  struct Case {
    std::string bytes;
    int linesPerPage;
    size_t pages;
  };
  const std::vector<Case> cases = {
      {"", 63, 1},                        // a job that prints nothing is one blank sheet
      {"\x12\f", 63, 1},                  // only closing codes: the form feed ejects it
      {"A\r\n\f", 63, 1},                 // the usual end of a report
      {"A\r\n\f\r\n", 63, 1},             // an envelope's form feed and line end
      {"A\f\f", 63, 2},                   // a form feed on an empty page ejects a blank one
      {"A\fB", 63, 2},                    // text after the last form feed is a page
      {"A\r\nB\r\n\f", 2, 1},             // a full page and its form feed: one sheet
      {"A\r\nB\r\nC\r\nD\r\nE", 2, 3},    // the page runs on to the next
      {"A\r\n\r\n\r\n\r\n\r\n\f", 2, 1},  // line feeds alone start no new page
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pagesOf(c.bytes, c.linesPerPage).size(), c.pages) << testing::PrintToString(c.bytes);
  }
  auto pages = pagesOf("A\r\nB\r\nC", 2);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1], std::vector<std::string>{"0/0/N C"});
}

TEST(PrinterStream, CharactersStandWhereTheCarriagePutsThem) {
  struct Case {
    std::string bytes;
    std::vector<std::string> runs;
  };
  const std::vector<Case> cases = {
      {"AB  CD", {"0/0/N AB", "0/" + std::to_string(4 * N) + "/N CD"}},
      {"\x1b\x0f"
       "AB\x12"
       "CD",
       {"0/0/C AB", "0/" + std::to_string(2 * C) + "/N CD"}},
      {"\x0f"
       "A",
       {"0/0/C A"}},                                                 // SI alone
      {"AB\rC", {"0/0/N AB", "0/0/N C"}},                            // CR prints over
      {"A\nB", {"0/0/N A", "1/0/N B"}},                              // LF alone
      {"A\tB", {"0/0/N A", "0/" + std::to_string(8 * N) + "/N B"}},  // tab stop
      {"AB\bC", {"0/0/N AB", "0/" + std::to_string(N) + "/N C"}},    // backspace
      {std::string("\x1b@\x07\x00X", 5), {"0/0/N X"}},  // other ESC codes, controls: nothing
      {"\xc9\xcd\xbb", {"0/0/N \xc9\xcd\xbb"}},         // code page 437 bytes are characters
  };
  for (const auto& c : cases) {
    auto pages = pagesOf(c.bytes);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.runs) << testing::PrintToString(c.bytes);
  }
}

TEST(PrinterStream, LongLinesFoldAtTheEndOfTheLine) {
  const std::string eighty(80, 'A');
  struct Case {
    std::string bytes;
    std::vector<std::string> runs;
  };
  const std::vector<Case> cases = {
      {eighty + "B", {"0/0/N " + eighty, "1/0/N B"}},
      {"\x1b\x0f" + std::string(240, 'A') + "B", {"0/0/C " + std::string(240, 'A'), "1/0/C B"}},
      // A card line of one character and 159 blanks: the blank second line keeps its place.
      {"X" + std::string(159, ' ') + "\r\nY", {"0/0/N X", "2/0/N Y"}},
      // A field padded a few columns past the end adds no empty line ...
      {"A" + std::string(83, ' ') + "\r\nB", {"0/0/N A", "1/0/N B"}},
      // ... but a character after such blanks folds with them.
      {std::string(85, ' ') + "Z", {"1/" + std::to_string(5 * N) + "/N Z"}},
  };
  for (const auto& c : cases) {
    auto pages = pagesOf(c.bytes);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.runs) << testing::PrintToString(c.bytes);
  }
}

// Blanks and tabs never end a line, so a stream that is a single line of millions of them folds
// into thousands of blank lines; the character after them stands where the fold puts it.
TEST(PrinterStream, MillionsOfBlanksOnOneLineFoldLikeAFewOfThem) {
  const std::string bytes = "A" + std::string(13'000'000, ' ') + "X";
  auto pages = pagesOf(bytes);
  // X is in character cell 13,000,001 of the line: line 162,500 (page 2,580, line 23), column 2.
  ASSERT_EQ(pages.size(), 2580u);
  EXPECT_EQ(pages.front(), std::vector<std::string>{"0/0/N A"});
  EXPECT_EQ(pages.back(), std::vector<std::string>{"23/" + std::to_string(N) + "/N X"});

  // Two million tabs move X to cell 16,000,000: line 200,000 (page 3,175, line 38), column 1.
  pages = pagesOf("A" + std::string(2'000'000, '\t') + "X");
  ASSERT_EQ(pages.size(), 3175u);
  EXPECT_EQ(pages.back(), std::vector<std::string>{"38/0/N X"});
}

}  // namespace
