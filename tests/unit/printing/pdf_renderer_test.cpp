// The PDF printer against printed output of the programs kept as fixtures (the printer bytes,
// *.prn) and the pages a person should see on paper (tests/fixtures/printer/*.txt: each page's
// lines, then a form feed line). Some streams are the golden printer files of the programs'
// own tests. The PDF is read back with poppler's tools.
#include "printing/pdf_renderer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.h"
#include "support/pdf_pages.h"

namespace {

const std::string FIXTURES = std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/";

#define SKIP_WITHOUT_POPPLER()                                                        \
  do {                                                                                \
    if (!pdfpages::popplerInstalled()) GTEST_SKIP() << "poppler-utils not installed"; \
  } while (false)

// The expected pages of a fixture: one list of lines per page.
std::vector<std::vector<std::string>> expectedPages(const std::string& name) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream lines(readFileBytes(FIXTURES + "printer/" + name + ".txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  pages.pop_back();  // after the last form feed
  return pages;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

struct Fixture {
  const char* name;    // of the expected pages
  const char* stream;  // the printer bytes, below tests/fixtures
  PaperSize paper;
  const char* pageSize;  // as pdfinfo reports it
};

std::string paperName(PaperSize paper) {
  return paper == PaperSize::A4 ? "A4" : "Letter";
}

void PrintTo(const Fixture& fixture, std::ostream* out) {
  *out << fixture.name << " on " << paperName(fixture.paper);
}

class PrintedFixture : public testing::TestWithParam<Fixture> {};

const char* LETTER = "612 x 792 pts (letter)";
const char* A4 = "595.276 x 841.89 pts (A4)";

TEST_P(PrintedFixture, PagesReadAsPrinted) {
  SKIP_WITHOUT_POPPLER();
  const Fixture& fixture = GetParam();
  TestDir dir;
  const std::string stream = readFileBytes(FIXTURES + fixture.stream);
  ASSERT_FALSE(stream.empty()) << fixture.stream;
  writeFileBytes("out.pdf", renderPrinterPdf(stream, fixture.paper));
  const auto expected = expectedPages(fixture.name);
  const PageGeometry geometry = pageGeometry(fixture.paper);

  ASSERT_EQ(pdfpages::pageCount("out.pdf"), static_cast<int>(expected.size()));
  EXPECT_EQ(pdfpages::info("out.pdf", "Page size"), fixture.pageSize);
  const auto pages = pdfpages::pages("out.pdf");
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // Every character at its line and column.
    EXPECT_EQ(joined(pdfpages::pageLines(pages[p], geometry.margin)), joined(expected[p]));
    // pdftotext's own reading of the page has the same words on the same lines.
    EXPECT_EQ(pdfpages::wordLines(pdfpages::layoutText("out.pdf", static_cast<int>(p) + 1)),
              pdfpages::wordLines(joined(expected[p])));
    // Nothing stands in the margins or beyond the paper.
    for (const auto& word : pages[p].words) {
      EXPECT_GE(word.xMin, geometry.margin - 0.01) << word.text;
      EXPECT_LE(word.xMax, geometry.width - geometry.margin + 0.01) << word.text;
      EXPECT_LE(word.yMax, geometry.height - geometry.margin + 0.01) << word.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PrintedFixture,
    testing::Values(
        Fixture{"report", "printer/report.prn", PaperSize::Letter, LETTER},
        Fixture{"report", "printer/report.prn", PaperSize::A4, A4},
        Fixture{"labels3", "printer/labels3.prn", PaperSize::Letter, LETTER},
        Fixture{"envelope", "printer/envelope.prn", PaperSize::Letter, LETTER},
        Fixture{"card", "printer/card.prn", PaperSize::A4, A4},
        // TOLVFILE's report definition listing, VONDRIK's card printout (its page as one line of
        // 1,600 characters) and its report definition in condensed print.
        Fixture{"every_kind_listing", "reports/every-kind-listing.prn", PaperSize::Letter, LETTER},
        Fixture{"card_printout", "cards/card_blank_keywords.prn", PaperSize::Letter, LETTER},
        Fixture{"card_definition", "cards/report_format.prn", PaperSize::A4, A4},
        // TOLVADDR's labels one across, its envelopes with the return address (a form feed
        // after each), its three-across labels in condensed print with a form feed after each
        // row (the closing form feed ejects a blank sheet), and a TOLVFILE report of 1,000
        // lines that breaks its page after every 61.
        Fixture{"one_across", "addresser/one_across.prn", PaperSize::Letter, LETTER},
        Fixture{"envelopes_with_return_address", "addresser/envelopes_automatic.prn",
                PaperSize::Letter, LETTER},
        Fixture{"three_across_four", "addresser/three_across_four.prn", PaperSize::Letter, LETTER},
        Fixture{"field_values_and_total", "reports/field-values-and-total.prn", PaperSize::Letter,
                LETTER}),
    [](const testing::TestParamInfo<Fixture>& info) {
      return std::string(info.param.name) + paperName(info.param.paper);
    });

}  // namespace
