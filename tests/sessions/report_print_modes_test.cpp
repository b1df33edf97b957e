// TOLVFILE --print-report, --print-layout and --print-definition against the screens: the same
// files and answers give the same printer bytes as "KVX REPORT SYSTEM" and F4 in the layout and
// report editors; the checks the screens make of their answers are the command line's too.
#include <gtest/gtest.h>


#include "filecab/app.h"
#include "filecab/database_transfer.h"
#include "sessions/report_test_support.h"
#include "storage/file_lock.h"
#include "support/golden_print.h"
#include "support/mode_run.h"

namespace {

// SALES with six records, and WEEKLY: a heading, the date stamp, fields, a calculated line,
// the totals and an end text.
class ReportPrintModes : public testing::Test {
 protected:
  void SetUp() override {
    writeFileBytes("SALES.KV1", SALES_LAYOUT);
    writeFileBytes("SALES.KV2", joined({
                                    salesRecord("ALPHA", "N", "120.5", "3", "02-15-1990"),
                                    salesRecord("BETA", "S", "99", "1", "11-30-1990"),
                                    salesRecord("BRAVO", "N", "7.25", "12", "01-01-1991"),
                                    salesRecord("CHARLIE", "E", "1500", "2", "06-06-1990"),
                                    std::string(37, 'z'),
                                    salesRecord("DELTA", "W", "3", "4", "03-03-1990"),
                                }));
    writeFileBytes("WEEKLY.KV3", joined({
                                     reportLine("H", "", "1", "WEEKLY SALES", "Y"),
                                     reportLine("D", "", "40", "", "Y"),
                                     reportLine("F", "1", "1", "", "N"),
                                     reportLine("F", "2", "12", "", "N"),
                                     reportLine("F", "3", "20", "", "N"),
                                     reportLine("F", "5", "32", "", "Y"),
                                     reportLine("C", "4", "5", "F3*F4 ####.##", "Y"),
                                     reportLine("M", "3", "20", "######.##", "Y"),
                                     reportLine("E", "", "1", "END OF REPORT", "Y"),
                                 }));
  }

  // The bytes the whole program prints for the keys (from the start-up screen).
  std::string screenPrint(const std::function<void(ScriptedTerminal&)>& keys) {
    TestConsole tc;
    tc.terminal.type("C");
    keys(tc.terminal);
    EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
    EXPECT_EQ(tc.terminal.beeps(), 0) << tc.screenText();
    return tc.printer.bytes();
  }

  // The command line, in this process, with the screens' fixed clock.
  ModeRun runMode(std::vector<std::string> arguments) {
    CommandLineModes modes = fileCabinetModes();
    modes.otherModes = reportPrintModes(&clock);
    arguments.insert(arguments.end(), {"--printer", "cli.prn"});
    ModeRun run = runModes(modes, arguments);
    EXPECT_EQ(run.out, "");
    return run;
  }

  void expectSameBytes(const std::string& screen, const std::string& what) {
    ASSERT_FALSE(screen.empty()) << what;
    std::string printed = readFileBytes("cli.prn");
    EXPECT_TRUE(printed == screen) << what << ":\n" << visiblePrint(printed) << "instead of\n"
                                   << visiblePrint(screen);
    std::filesystem::remove("cli.prn");
  }

  TestDir dir;
  FixedClock clock{DateTime{1990, 12, 31, 14, 5, 9}};
};

TEST_F(ReportPrintModes, AReportWithTwoRangesIsTheScreensReport) {
  std::string screen = screenPrint([](ScriptedTerminal& k) {
    k.type("P").type("SALES").enter().type("WEEKLY").enter();
    k.type("1").enter().type("B").enter().type("D").enter();
    // A date fills its field, which ends the input without ENTER.
    k.type("5").enter().type("01011990").type("12311990");
    k.enter().fkey(4);
  });
  ModeRun run = runMode({"--print-report", "sales", "weekly", "--range", "1=B..D", "--range",
                         "SOLD=01011990..12311990"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "SALES.KV2: 2 records, report WEEKLY.KV3, to cli.prn\n");
  expectSameBytes(screen, "two ranges");
  EXPECT_NE(screen.find("BETA"), std::string::npos);
  EXPECT_EQ(screen.find("BRAVO"), std::string::npos);

  // Without ranges, and the report named after the database as ENTER names it at the screen.
  std::filesystem::rename("WEEKLY.KV3", "SALES.KV3");
  screen = screenPrint([](ScriptedTerminal& k) { k.type("P").type("SALES").enter().enter().enter().fkey(4); });
  EXPECT_EQ(runMode({"--print-report", "SALES"}).err, "SALES.KV2: 5 records, report SALES.KV3, to cli.prn\n");
  expectSameBytes(screen, "the whole report");
}

TEST_F(ReportPrintModes, TheListingsOfTheLayoutAndTheDefinitionAreTheScreensF4) {
  std::string layout = screenPrint([](ScriptedTerminal& k) { k.type("C").type("SALES").enter().fkey(4).idle(3); });
  ModeRun run = runMode({"--print-layout", "SALES"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "SALES.KV1: layout of 5 fields, to cli.prn\n");
  expectSameBytes(layout, "the layout listing");

  std::string definition = screenPrint([](ScriptedTerminal& k) {
    k.type("R").type("SALES").enter().type("WEEKLY").enter().fkey(4).idle(12);
  });
  run = runMode({"--print-definition", "WEEKLY", "--database", "SALES"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "WEEKLY.KV3: definition of 9 lines, to cli.prn\n");
  expectSameBytes(definition, "the definition listing");
}

TEST_F(ReportPrintModes, RangesThatSelectNothingPrintNothing) {
  ModeRun run = runMode({"--print-report", "SALES", "WEEKLY", "--range", "CUSTOMER=X..Z"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "No matches found.\n");
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
}

TEST_F(ReportPrintModes, WhatTheScreensRefuseIsRefusedNamingTheOption) {
  writeFileBytes("EMPTY.KV1", "");
  const std::string usage = "Try \"TOLVFILE --help\" for more information.\n";
  struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Refusal> refusals = {
      {{"--print-report", "NONE"}, 1, "TOLVFILE: NONE.KV1 not found\n"},
      {{"--print-report", "EMPTY"}, 1, "TOLVFILE: EMPTY.KV1 has no fields\n"},
      {{"--print-report", "SALES", "MONTHLY"}, 1, "TOLVFILE: MONTHLY.KV3 not found\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "9=A..B"}, 1,
       "TOLVFILE: --range 9=A..B: field 9 is no character, numeric or date field of SALES.KV1\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "PRICE=A..B"}, 1,
       "TOLVFILE: --range PRICE=A..B: SALES.KV1 has no field \"PRICE\"\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "SOLD=0101..12311990"}, 1,
       "TOLVFILE: --range SOLD=0101..12311990: the minimum \"0101\" is not one the screen takes for "
       "SOLD (99-99-9999)\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "SOLD=01011990..1231199"}, 1,
       "TOLVFILE: --range SOLD=01011990..1231199: the maximum \"1231199\" is not one the screen "
       "takes for SOLD (99-99-9999)\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "COUNT=A..9"}, 1,
       "TOLVFILE: --range COUNT=A..9: the minimum \"A\" is not one the screen takes for COUNT "
       "(9999)\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "REGION=..S"}, 1,
       "TOLVFILE: --range REGION=..S: the minimum \"\" is not one the screen takes for REGION "
       "(XXXX)\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "REGION=NORTH..S"}, 1,
       "TOLVFILE: --range REGION=NORTH..S: the minimum \"NORTH\" is not one the screen takes for "
       "REGION (XXXX)\n"},
      {{"--print-report", "SALES", "WEEKLY", "--range", "REGION"}, 2,
       "TOLVFILE: --range takes FIELD=MIN..MAX, not \"REGION\"\n" + usage},
      {{"--print-layout", "NONE"}, 1, "TOLVFILE: NONE.KV1 not found\n"},
      {{"--print-definition", "NONE"}, 1, "TOLVFILE: NONE.KV3 not found\n"},
      {{"--print-definition", "WEEKLY", "--database", "NONE"}, 1, "TOLVFILE: NONE.KV1 not found\n"},
      {{"--print-layout"}, 2, "TOLVFILE: --print-layout needs a database name\n" + usage},
  };
  for (const Refusal& r : refusals) {
    ModeRun run = runMode(r.arguments);
    EXPECT_EQ(run.status, r.status) << r.arguments.back() << ": " << run.err;
    EXPECT_EQ(run.err, r.err);
  }
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
  EXPECT_FALSE(std::filesystem::exists("NONE.KV2"));
  EXPECT_FALSE(std::filesystem::exists("MONTHLY.KV3"));
}

TEST_F(ReportPrintModes, ADatabaseOrAReportThatAScreenHoldsIsRefused) {
  FileLock database;
  ASSERT_TRUE(database.tryLock("SALES.KV2", 1));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--print-report", "SALES", "WEEKLY"}, {"--print-layout", "SALES"},
        {"--print-definition", "WEEKLY", "--database", "SALES"}}) {
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, 1) << arguments[0];
    EXPECT_EQ(run.err, "TOLVFILE: SALES is in use by another program.\n");
  }
  database.release();
  FileLock report;
  ASSERT_TRUE(report.tryLock("WEEKLY.KV3", 1));
  ModeRun run = runMode({"--print-definition", "WEEKLY", "--database", "SALES"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "TOLVFILE: WEEKLY is in use by another program.\n");
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
}

}  // namespace
