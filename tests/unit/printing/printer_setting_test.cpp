// The printer that a setting names, for the screens (TOLVANE_PRINTER) and for one run of a
// command-line mode (a setting given instead): where the job went, and what a failure says.
#include "printing/printer_setting.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/harness.h"

namespace {

// The detail of the failure that printing one line and ending the job raises; empty when the
// job was printed.
std::string failureOf(const std::string& setting) {
  auto sink = makePrinterSink(setting);
  Printer printer(*sink);
  try {
    printer.printLine("X");
    printer.endJob();
  } catch (const RuntimeError& error) {
    printer.abandonJob();
    EXPECT_EQ(error.errorNumber(), ERR_DEVICE_FAULT) << setting;
    return error.detail();
  }
  return "";
}

TEST(PrinterSetting, AFailureNamesThePrinterAsSetAndTheCause) {
  TestDir dir;
  writeFileBytes("fails", "#!/bin/sh\ncat >/dev/null\nexit 3\n");
  ::chmod("fails", 0755);
  writeFileBytes("quits", "#!/bin/sh\nexit 4\n");
  ::chmod("quits", 0755);
  struct Case {
    std::string setting;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"no-folder/out.prn", "printer no-folder/out.prn: No such file or directory"},
      {"no-folder/out.pdf", "printer no-folder/out.pdf: No such file or directory"},
      {"no-folder/JOB%d.pdf", "printer no-folder/JOB%d.pdf: No such file or directory"},
      {"|./no-such-command -x", "printer |./no-such-command -x: No such file or directory"},
      {"|./fails", "printer |./fails: the command ended with status 3"},
      {"pdf|./fails", "printer pdf|./fails: the command ended with status 3"},
      {"ok.prn", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.setting), c.detail) << c.setting;
  // A command that goes away without reading its input: the bytes beyond the pipe's room are
  // refused, and how the command ended is the cause. The programs ignore SIGPIPE, as here.
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  auto sink = makePrinterSink("|./quits");
  Printer printer(*sink);
  try {
    for (int i = 0; i < 100000; ++i) printer.printLine(std::string(70, 'X'));
    printer.endJob();
    ADD_FAILURE() << "the job was taken";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.detail(), "printer |./quits: the command ended with status 4");
  }
  std::signal(SIGPIPE, previous);
}

TEST(PrinterSetting, TheSinkSaysWhereEachJobWent) {
  TestDir dir;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "PRINTER.OUT"}, {"out.prn", "out.prn"}, {"|cat", "|cat"}, {"one.pdf", "one.pdf"}};
  for (const auto& [setting, target] : cases) {
    auto sink = makePrinterSink(setting);
    Printer printer(*sink);
    printer.printLine("X");
    printer.endJob();
    EXPECT_EQ(sink->deliveredTo(), target) << setting;
  }
  // A numbered name: the file that the job became.
  writeFileBytes("JOB1.pdf", "");
  auto numbered = makePrinterSink("JOB%d.pdf");
  Printer printer(*numbered);
  for (const char* expected : {"JOB2.pdf", "JOB3.pdf"}) {
    printer.printLine("X");
    printer.endJob();
    EXPECT_EQ(numbered->deliveredTo(), expected);
  }
}

TEST(PrinterSetting, ASettingGivenForOneRunStandsInForTheEnvironment) {
  TestDir dir;
  ::setenv("TOLVANE_PRINTER", "env.prn", 1);
  for (const std::optional<std::string>& given : {std::optional<std::string>{}, std::optional<std::string>{"given.prn"}}) {
    auto sink = makePrinterSinkFor(given);
    Printer printer(*sink);
    printer.printLine(given ? "GIVEN" : "ENV");
    printer.endJob();
  }
  ::unsetenv("TOLVANE_PRINTER");
  EXPECT_EQ(readFileBytes("env.prn"), "ENV\r\n");
  EXPECT_EQ(readFileBytes("given.prn"), "GIVEN\r\n");
}

}  // namespace

// The printer notes each delivered job in the run report: the pages of a PDF file, the jobs
// of a file or command that takes every job; nothing for a job that printed nothing or was
// abandoned.
TEST(PrinterSetting, EveryDeliveredJobIsNotedInTheRunReport) {
  TestDir dir;
  RunReport report;
  auto pdf = makePrinterSink("JOB%d.pdf");
  Printer toPdf(*pdf);
  toPdf.noteJobsIn(report);
  toPdf.printLine("ONE PAGE");
  toPdf.endJob();
  toPdf.printLine("PAGE 1");
  toPdf.formFeed();
  toPdf.printLine("PAGE 2");
  toPdf.endJob();
  toPdf.printLine("DROPPED");
  toPdf.abandonJob();
  toPdf.endJob();
  auto raw = makePrinterSink("out.prn");
  Printer toFile(*raw);
  toFile.noteJobsIn(report);
  for (int job = 0; job < 3; ++job) {
    toFile.printLine("X");
    toFile.endJob();
  }
  EXPECT_EQ(report.lines(), (std::vector<std::string>{"printed 1 page to JOB1.pdf",
                                                      "printed 2 pages to JOB2.pdf",
                                                      "printed 3 jobs to out.prn"}));
}
