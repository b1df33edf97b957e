#include "printing/pdf_printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/errors.h"
#include "printing/printer_setting.h"
#include "support/fifo_reader.h"
#include "support/harness.h"
#include "support/pdf_pages.h"

namespace {

#define SKIP_WITHOUT_POPPLER()                                                        \
  do {                                                                                \
    if (!pdfpages::popplerInstalled()) GTEST_SKIP() << "poppler-utils not installed"; \
  } while (false)

bool isPdf(const std::string& path) {
  return readFileBytes(path).rfind("%PDF-", 0) == 0;
}

// The words of every page of a PDF file, one page a string.
std::vector<std::string> pageWords(const std::string& pdf) {
  std::vector<std::string> result;
  int count = pdfpages::pageCount(pdf);
  for (int p = 1; p <= count; ++p) {
    std::string words;
    for (const auto& line : pdfpages::wordLines(pdfpages::layoutText(pdf, p))) {
      words += (words.empty() ? "" : " ") + line;
    }
    result.push_back(words);
  }
  return result;
}

// The work files left in the current folder.
std::vector<std::string> workFilesLeft() {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    if (name.find(".part") != std::string::npos) left.push_back(name);
  }
  return left;
}

void expectPrinterNotReady(const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.errorNumber(), ERR_DEVICE_FAULT);
  }
}

// Puts a shell script on PATH for the test's lifetime.
class FakeCommand {
 public:
  FakeCommand(const std::string& name, const std::string& script) {
    std::filesystem::create_directories("bin");
    writeFileBytes("bin/" + name, "#!/bin/sh\n" + script);
    ::chmod(("bin/" + name).c_str(), 0755);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string dir = std::filesystem::current_path().string() + "/bin:";
    ::setenv("PATH", (dir + oldPath_).c_str(), 1);
  }
  ~FakeCommand() { ::setenv("PATH", oldPath_.c_str(), 1); }

 private:
  std::string oldPath_;
};

TEST(PdfPrinterSink, NumberedFilesTakeTheNextFreeNumberAndAppearOnlyWhenComplete) {
  SKIP_WITHOUT_POPPLER();
  TestDir dir;
  writeFileBytes("JOB1.pdf", "an earlier job");
  auto sink = makePdfPrinterSink("JOB%d.pdf");
  ASSERT_TRUE(sink);
  Printer printer(*sink);
  printer.printLine("FIRST PAGE");
  printer.formFeed();
  printer.printLine("SECOND PAGE");
  EXPECT_FALSE(std::filesystem::exists("JOB2.pdf")) << "visible before the job ended";
  printer.endJob();
  printer.printLine("NEXT JOB");
  printer.endJob();

  EXPECT_EQ(readFileBytes("JOB1.pdf"), "an earlier job");
  EXPECT_EQ(pageWords("JOB2.pdf"), (std::vector<std::string>{"FIRST PAGE", "SECOND PAGE"}));
  EXPECT_EQ(pageWords("JOB3.pdf"), std::vector<std::string>{"NEXT JOB"});
  EXPECT_EQ(workFilesLeft(), std::vector<std::string>{});
}

// Two programs printing to the same numbered names at once (here two sinks): each job gets a
// number and a file of its own, whichever ends first.
TEST(PdfPrinterSink, JobsPrintedAtTheSameTimeNeverShareANumber) {
  SKIP_WITHOUT_POPPLER();
  TestDir dir;
  auto first = makePdfPrinterSink("JOB%d.pdf");
  auto second = makePdfPrinterSink("JOB%d.pdf");
  Printer one(*first);
  Printer other(*second);
  one.printLine("FIRST PROGRAM");
  other.printLine("SECOND PROGRAM");
  other.formFeed();
  other.printLine("ITS SECOND PAGE");
  other.endJob();
  one.endJob();

  std::set<std::vector<std::string>> jobs{pageWords("JOB1.pdf"), pageWords("JOB2.pdf")};
  EXPECT_EQ(jobs, (std::set<std::vector<std::string>>{
                      {"FIRST PROGRAM"}, {"SECOND PROGRAM", "ITS SECOND PAGE"}}));
  EXPECT_FALSE(std::filesystem::exists("JOB3.pdf"));
  EXPECT_EQ(workFilesLeft(), std::vector<std::string>{});
}

TEST(PdfPrinterSink, OneFileIsReplacedByEachJobAndAnAbandonedJobLeavesItAlone) {
  SKIP_WITHOUT_POPPLER();
  TestDir dir;
  ::setenv("TOLVANE_PAPER", "a4", 1);
  auto sink = makePdfPrinterSink("LISTING.PDF");
  ::unsetenv("TOLVANE_PAPER");
  ASSERT_TRUE(sink);
  Printer printer(*sink);
  printer.printLine("OLD");
  printer.endJob();
  printer.printLine("NEW");
  printer.endJob();
  printer.printLine("HALF A JOB");
  printer.abandonJob();
  printer.endJob();

  EXPECT_EQ(pageWords("LISTING.PDF"), std::vector<std::string>{"NEW"});
  EXPECT_EQ(pdfpages::info("LISTING.PDF", "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(workFilesLeft(), std::vector<std::string>{});
}

TEST(PdfPrinterSink, AJobLeftOpenIsDeliveredWhenTheProgramEnds) {
  TestDir dir;
  {
    auto sink = makePdfPrinterSink("last.pdf");
    Printer printer(*sink);
    printer.printLine("NOT ENDED");
  }
  EXPECT_TRUE(isPdf("last.pdf"));
}

TEST(PdfPrinterSink, AFolderThatCannotBeWrittenIsPrinterNotReadyAtTheFirstByte) {
  TestDir dir;
  writeFileBytes("plain-file", "");
  for (const char* target : {"no-such-folder/out.pdf", "plain-file/out.pdf"}) {
    SCOPED_TRACE(target);
    auto sink = makePdfPrinterSink(target);
    Printer printer(*sink);
    expectPrinterNotReady([&] { printer.printLine("X"); });
    printer.abandonJob();
  }
}

TEST(PdfPrinterSink, CommandTargetGetsEachJobAsAPdfOnItsInput) {
  SKIP_WITHOUT_POPPLER();
  TestDir dir;
  FakeCommand lp("fake-lp", "echo \"$@\" >> args.txt\nn=$(wc -l < args.txt)\ncat > job$n.pdf\n");
  auto sink = makePdfPrinterSink("pdf|fake-lp -d office");
  ASSERT_TRUE(sink);
  Printer printer(*sink);
  printer.printLine("TO THE QUEUE");
  printer.endJob();
  printer.sendRaw("\x1b\x0f");
  printer.printLine("CONDENSED");
  printer.endJob();

  EXPECT_EQ(readFileBytes("args.txt"), "-d office\n-d office\n");
  EXPECT_EQ(pageWords("job1.pdf"), std::vector<std::string>{"TO THE QUEUE"});
  EXPECT_EQ(pageWords("job2.pdf"), std::vector<std::string>{"CONDENSED"});
}

TEST(PdfPrinterSink, FailingOrMissingCommandIsPrinterNotReady) {
  TestDir dir;
  FakeCommand failing("failing-lp", "cat > /dev/null\nexit 1\n");
  {
    auto sink = makePdfPrinterSink("PDF|failing-lp");
    Printer printer(*sink);
    printer.printLine("X");
    expectPrinterNotReady([&] { printer.endJob(); });
  }
  auto missing = makePdfPrinterSink("pdf|no-such-print-command");
  Printer printer(*missing);
  expectPrinterNotReady([&] { printer.printLine("X"); });
}

TEST(PrinterSetting, PdfTargetsAndRawTargetsByName) {
  TestDir dir;
  struct Case {
    const char* setting;
    const char* file;
    bool pdf;
  };
  const std::vector<Case> cases = {
      {"out.pdf", "out.pdf", true},    {"OUT.PDF", "OUT.PDF", true},
      {"job%d.pdf", "job1.pdf", true}, {"out.pdf.txt", "out.pdf.txt", false},
      {"pdf", "pdf", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    ::setenv("TOLVANE_PRINTER", c.setting, 1);
    {
      auto sink = makePrinterSinkFromEnvironment();
      Printer printer(*sink);
      printer.printLine("HELLO");
      printer.endJob();
    }
    EXPECT_EQ(isPdf(c.file), c.pdf);
    if (!c.pdf) {
      EXPECT_EQ(readFileBytes(c.file), "HELLO\r\n");
    }
  }
  ::unsetenv("TOLVANE_PRINTER");
}

TEST(PrinterSetting, PaperNames) {
  EXPECT_EQ(paperSizeNamed("A4"), PaperSize::A4);
  EXPECT_EQ(paperSizeNamed("a4"), PaperSize::A4);
  EXPECT_EQ(paperSizeNamed("Letter"), PaperSize::Letter);
  for (const char* name : {"", "A5", "A4 "}) {
    EXPECT_EQ(paperSizeNamed(name), std::nullopt) << name;
  }
  ::setenv("TOLVANE_PAPER", "B5", 1);
  EXPECT_EQ(paperSizeFromEnvironment(), PaperSize::Letter);
  ::unsetenv("TOLVANE_PAPER");
  EXPECT_EQ(pageGeometry(PaperSize::Letter).linesPerPage, 63);
  EXPECT_EQ(pageGeometry(PaperSize::A4).linesPerPage, 67);
}

}  // namespace

// A PDF target that is a FIFO (a viewer or a print queue reading it) gets each document written
// into it; it is never replaced by a file.
TEST(PdfPrinterSink, AFifoAsTargetGetsTheDocumentAndStaysAFifo) {
  TestDir dir;
  ASSERT_EQ(::mkfifo("LIVE.pdf", 0644), 0);
  FifoReader reader("LIVE.pdf");
  {
    auto sink = makePdfPrinterSink("LIVE.pdf");
    ASSERT_TRUE(sink);
    Printer printer(*sink);
    printer.printLine("LIVE");
    printer.endJob();
  }
  EXPECT_EQ(reader.finish().rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_fifo("LIVE.pdf"));
  EXPECT_EQ(workFilesLeft(), std::vector<std::string>{});
}
