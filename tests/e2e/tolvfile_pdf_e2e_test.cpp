// The real TOLVFILE printing to PDF (tmux at 80 x 25): TOLVANE_PRINTER names numbered PDF
// files, the instructions are printed twice, and each printout is a complete document of its
// own whose pages hold the instruction files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/pdf_pages.h"
#include "tests/e2e/tmux_session.h"

namespace {

using e2e::TmuxSession;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const std::string DOCS = std::string(TOLVANE_SOURCE_DIR) + "/docs/instructions/";
constexpr int LETTER_LINES = 63;

std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// TOLVFILE printing to the target, its standard error kept in a file of its directory.
std::vector<std::string> withErrorsTo(const std::string& errorFile, const std::string& printer) {
  return {"env", "TOLVANE_PRINTER=" + printer, "sh", "-c", "\"$0\" 2> " + errorFile, PROGRAM};
}

// From the start-up screen: "P", then "P" again at the printing screen; the program restarts
// at its start-up screen when the printout has gone to the printer.
void printInstructions(TmuxSession& session) {
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({"P"});
  ASSERT_TRUE(session.waitFor("Press P to print instructions")) << session.screen();
  session.sendKeys({"P"});
  ASSERT_TRUE(session.waitUntilGone("Press P to print instructions")) << session.screen();
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
}

TEST(TolvfilePdf, EachPrintoutIsANumberedPdfDocument) {
  if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  if (!e2e::terminfoInstalled("xterm-256color")) GTEST_SKIP() << "no terminfo entry";
  if (!pdfpages::popplerInstalled()) GTEST_SKIP() << "poppler-utils not installed";
  TmuxSession session(withErrorsTo("errors.txt", "MANUAL%d.pdf"));
  ASSERT_TRUE(session.started());
  ASSERT_NO_FATAL_FAILURE(printInstructions(session));
  ASSERT_NO_FATAL_FAILURE(printInstructions(session));
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), std::optional<int>(0));

  // The printout: the manual and the catalogue, one line each, no form feeds.
  std::vector<std::string> printed = fileLines(DOCS + "INSTRUCT.DOC");
  for (const auto& line : fileLines(DOCS + "CATALOG")) printed.push_back(line);
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  const int pages = (static_cast<int>(printed.size()) + LETTER_LINES - 1) / LETTER_LINES;
  ASSERT_GT(pages, 1);

  for (const char* name : {"MANUAL1.pdf", "MANUAL2.pdf"}) {
    SCOPED_TRACE(name);
    std::string pdf = (session.directory() / name).string();
    ASSERT_EQ(pdfpages::pageCount(pdf), pages);
    auto first = pdfpages::wordLines(pdfpages::layoutText(pdf, 1));
    auto last = pdfpages::wordLines(pdfpages::layoutText(pdf, pages));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(first.front(), pdfpages::wordLines(printed.front()).front());
    EXPECT_EQ(last.back(), pdfpages::wordLines(printed.back()).front());
  }
  EXPECT_FALSE(std::filesystem::exists(session.directory() / "MANUAL3.pdf"));
  EXPECT_FALSE(std::filesystem::exists(session.directory() / "PRINTER.OUT"));
  // Once the screen is gone, standard error says where the printouts went.
  const std::string pageCount = std::to_string(pages);
  EXPECT_EQ(readFile(session.directory() / "errors.txt"),
            "TOLVFILE: printed " + pageCount + " pages to MANUAL1.pdf\n"
            "TOLVFILE: printed " + pageCount + " pages to MANUAL2.pdf\n");
}

// A PDF target that cannot be written: the screen says what it always said, and standard error
// names the printer and the cause once the program has ended.
TEST(TolvfilePdf, AFailingTargetPrintsItsCauseAfterTheProgramEnds) {
  if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  if (!e2e::terminfoInstalled("xterm-256color")) GTEST_SKIP() << "no terminfo entry";
  TmuxSession session(withErrorsTo("errors.txt", "/nonexistent/x.pdf"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({"P"});
  ASSERT_TRUE(session.waitFor("Press P to print instructions")) << session.screen();
  session.sendKeys({"P"});
  ASSERT_TRUE(session.waitFor("Something is preventing printout.")) << session.screen();
  EXPECT_EQ(readFile(session.directory() / "errors.txt"), "");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), std::optional<int>(0));
  EXPECT_EQ(readFile(session.directory() / "errors.txt"),
            "TOLVFILE: error 25 at 9021: printer /nonexistent/x.pdf: No such file or directory\n");
}

}  // namespace
