#include "base/run_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/errors.h"

namespace {

TEST(RunReport, ErrorsAndFilesInTheOrderNotedEachAfterTheProgramName) {
  RunReport report;
  EXPECT_FALSE(report.hasFailures());
  report.noteFile("JOB1.pdf", "printed 2 pages to JOB1.pdf");
  report.noteFailure(RuntimeError(70, 3112, "opening LIST.ADR.LCK: Permission denied"));
  report.noteFailure(RuntimeError(53, 2301));
  EXPECT_TRUE(report.hasFailures());
  std::ostringstream out;
  report.writeTo(out, "TOLVADDR");
  EXPECT_EQ(out.str(),
            "TOLVADDR: printed 2 pages to JOB1.pdf\n"
            "TOLVADDR: error 70 at 3112: opening LIST.ADR.LCK: Permission denied\n"
            "TOLVADDR: error 53 at 2301: no further detail\n");
}

// A printer file that every job adds to (or replaces) is one line, where it was first noted,
// with the newest text.
TEST(RunReport, AFileNotedAgainKeepsItsPlaceWithTheNewerText) {
  RunReport report;
  report.noteFile("PRINTER.OUT", "printed 1 job to PRINTER.OUT");
  report.noteFile("JOB1.pdf", "printed 1 page to JOB1.pdf");
  report.noteFile("PRINTER.OUT", "printed 2 jobs to PRINTER.OUT");
  EXPECT_EQ(report.lines(), (std::vector<std::string>{"printed 2 jobs to PRINTER.OUT",
                                                      "printed 1 page to JOB1.pdf"}));
  EXPECT_FALSE(report.hasFailures());
}

}  // namespace
