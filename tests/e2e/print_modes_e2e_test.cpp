// The print modes of the real programs, run as a script or cron runs them: no terminal, the
// files of the current directory, a second program holding a file, printers that fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "storage/file_lock.h"
#include "support/fixed_width.h"
#include "support/harness.h"
#include "support/program_run.h"

namespace {

std::string addressRecord(const std::string& name, const std::string& city) {
  return fit(name, 36) + fit("", 36) + fit("1 MAIN ST", 36) + fit("", 36) + fit(city, 36) +
         fit("12345", 10) + fit("", 13) + fit("", 37);
}

class PrintModesE2e : public testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("TOLVANE_PRINTER");
    writeFileBytes("LIST.ADR", addressRecord("ANNA", "BERGEN, NO") + addressRecord("BO", "OSLO, NO") +
                                   addressRecord("CARL", "ROMA, IT"));
  }
  TestDir dir;
};

TEST_F(PrintModesE2e, LabelsGoToPrinterOutOrWhereTheSettingOrTheOptionSays) {
  ProgramRun run = runProgram("TOLVADDR", {"--print-labels", "list", "--last", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "LIST.ADR: 2 labels, 1 across, to PRINTER.OUT\n");
  EXPECT_EQ(run.out, "");
  std::string printed = readFileBytes("PRINTER.OUT");
  EXPECT_NE(printed.find("BO"), std::string::npos);
  EXPECT_EQ(printed.find("CARL"), std::string::npos);

  ::setenv("TOLVANE_PRINTER", "LABELS%d.pdf", 1);
  for (const char* file : {"LABELS1.pdf", "LABELS2.pdf"}) {
    run = runProgram("TOLVADDR", {"--print-labels", "LIST", "--across", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string("LIST.ADR: 3 labels, 3 across, to ") + file + "\n");
    EXPECT_EQ(readFileBytes(file).rfind("%PDF-", 0), 0u) << file;
  }
  run = runProgram("TOLVADDR", {"--print-envelopes", "LIST", "--printer", "env.prn"});
  ::unsetenv("TOLVANE_PRINTER");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "LIST.ADR: 3 envelopes, to env.prn\n");
  EXPECT_FALSE(std::filesystem::exists("LABELS3.pdf"));
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), printed);
}

TEST_F(PrintModesE2e, AFileThatAnotherProgramHoldsIsRefused) {
  // This test's process is the other program: it holds the address file's lock as a session of
  // TOLVADDR does.
  FileLock session;
  ASSERT_TRUE(session.tryLock("LIST.ADR", 1));
  ProgramRun run = runProgram("TOLVADDR", {"--print-labels", "LIST"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "TOLVADDR: LIST is in use by another program.\n");
  EXPECT_FALSE(std::filesystem::exists("PRINTER.OUT"));
  session.release();
  EXPECT_EQ(runProgram("TOLVADDR", {"--print-labels", "LIST"}).status, 0);
}

TEST_F(PrintModesE2e, APrinterThatFailsIsStatusOneWithItsCause) {
  writeFileBytes("fails", "#!/bin/sh\ncat > /dev/null\nexit 2\n");
  std::filesystem::permissions("fails", std::filesystem::perms::owner_all);
  struct Case {
    std::string printer;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/x.pdf", "TOLVADDR: printer /nonexistent/x.pdf: No such file or directory\n"},
      {"/nonexistent/x.prn", "TOLVADDR: printer /nonexistent/x.prn: No such file or directory\n"},
      {"|./fails", "TOLVADDR: printer |./fails: the command ended with status 2\n"},
      {"|./none", "TOLVADDR: printer |./none: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runProgram("TOLVADDR", {"--print-envelopes", "LIST", "--printer", c.printer});
    EXPECT_EQ(run.status, 1) << c.printer;
    EXPECT_EQ(run.err, c.err);
  }
  ProgramRun missing = runProgram("TOLVADDR", {"--print-labels", "NONE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "TOLVADDR: NONE.ADR not found\n");
  ProgramRun refused = runProgram("TOLVADDR", {"--print-labels", "LIST", "--first", "4"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "TOLVADDR: --first 4: LIST.ADR has 3 records\n");
  EXPECT_FALSE(std::filesystem::exists("PRINTER.OUT"));
}

TEST_F(PrintModesE2e, TolvfileRefusesAHeldDatabaseAndReportsAFailingPrinter) {
  writeFileBytes("STAFF.KV1", fit("NAME", 20) + "C" + "10" + fit("", 17));
  writeFileBytes("STAFF.KV2", fit("ANNA", 10) + fit("BO", 10));
  FileLock session;
  ASSERT_TRUE(session.tryLock("STAFF.KV2", 1));
  ProgramRun held = runProgram("TOLVFILE", {"--print-layout", "STAFF"});
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.err, "TOLVFILE: STAFF is in use by another program.\n");
  session.release();
  ProgramRun failing = runProgram("TOLVFILE", {"--print-layout", "STAFF", "--printer", "/nonexistent/x.pdf"});
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(failing.err, "TOLVFILE: printer /nonexistent/x.pdf: No such file or directory\n");
  ProgramRun printed = runProgram("TOLVFILE", {"--print-layout", "STAFF"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err, "STAFF.KV1: layout of 1 field, to PRINTER.OUT\n");
  EXPECT_NE(readFileBytes("PRINTER.OUT").find("TOTAL RECORD LENGTH"), std::string::npos);
}

TEST_F(PrintModesE2e, VondrikPrintsACardAndRefusesAHeldCardFile) {
  writeFileBytes("NOTES.VDK", fit("FIRST CARD", 1600) + fit("", 880) + fit("SECOND CARD", 1600) + fit("", 880));
  ProgramRun printed = runProgram("VONDRIK", {"--print-card", "NOTES", "2", "--printer", "card.prn"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err, "NOTES.VDK: card 2, to card.prn\n");
  EXPECT_EQ(readFileBytes("card.prn").rfind("SECOND CARD", 0), 0u);
  FileLock session;
  ASSERT_TRUE(session.tryLock("NOTES.VDK", 1));
  ProgramRun held = runProgram("VONDRIK", {"--print-card", "NOTES", "1"});
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.err, "VONDRIK: NOTES is in use by another program.\n");
  EXPECT_FALSE(std::filesystem::exists("PRINTER.OUT"));
}

}  // namespace
