// PRN2PDF as a tool: the real binary with arguments, files and standard streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/harness.h"
#include "support/pdf_pages.h"

namespace {

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/PRN2PDF";
const std::string FIXTURES = std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/printer/";

struct ToolRun {
  int status = -1;
  std::string errors;
};

// Runs PRN2PDF with the arguments and redirections given as shell text (the test's own).
ToolRun prn2pdf(const std::string& arguments) {
  int raw = std::system((PROGRAM + " " + arguments + " 2> errors.txt").c_str());
  return ToolRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFileBytes("errors.txt")};
}

#define SKIP_WITHOUT_POPPLER()                                                        \
  do {                                                                                \
    if (!pdfpages::popplerInstalled()) GTEST_SKIP() << "poppler-utils not installed"; \
  } while (false)

TEST(Prn2Pdf, ConvertsAFileOrStandardInput) {
  SKIP_WITHOUT_POPPLER();
  TestDir dir;
  ToolRun run = prn2pdf("'" + FIXTURES + "report.prn' report.pdf");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(pdfpages::pageCount("report.pdf"), 3);
  EXPECT_EQ(pdfpages::info("report.pdf", "Page size"), "612 x 792 pts (letter)");
  EXPECT_FALSE(std::filesystem::exists("report.pdf.part"));

  run = prn2pdf("--paper a4 - - < '" + FIXTURES + "envelope.prn' > envelope.pdf");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(pdfpages::pageCount("envelope.pdf"), 2);
  EXPECT_EQ(pdfpages::info("envelope.pdf", "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST(Prn2Pdf, HelpAndVersionGoToStandardOutput) {
  TestDir dir;
  ToolRun help = prn2pdf("--help > out.txt");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(readFileBytes("out.txt").rfind("Usage: PRN2PDF [--paper A4|LETTER] IN OUT.pdf\n", 0),
            0u);
  ToolRun version = prn2pdf("--version > out.txt");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(readFileBytes("out.txt"), "PRN2PDF (TOLVANE record-keeping suite) 1.0\n");
  // Beside other arguments they are unknown options, as before.
  EXPECT_EQ(prn2pdf("--help in.prn out.pdf").status, 2);
}

TEST(Prn2Pdf, BadArgumentsAndFilesAreReportedWithAFailingStatus) {
  TestDir dir;
  writeFileBytes("in.prn", "TEXT\r\n");
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", 2, "usage: PRN2PDF"},
      {"in.prn", 2, "usage: PRN2PDF"},
      {"--paper B5 in.prn out.pdf", 2, "PRN2PDF: unknown paper B5"},
      {"--landscape in.prn out.pdf", 2, "PRN2PDF: unknown option --landscape"},
      {"missing.prn out.pdf", 1, "PRN2PDF: cannot read missing.prn: No such file or directory"},
      // The file and the system's message, no error numbers.
      {"in.prn no-such-folder/out.pdf", 1,
       "PRN2PDF: cannot make no-such-folder/out.pdf: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    ToolRun run = prn2pdf(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists("out.pdf"));
}

}  // namespace
