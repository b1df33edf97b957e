#include "console/services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/errors.h"
#include "printing/printer_sinks.h"
#include "storage/files.h"
#include "support/harness.h"

namespace {

void writeInstructionFiles() {
  writeFileBytes("INSTRUCT.DOC", "Manual line 1\r\nManual line 2\r\nManual line 3\r\n");
  writeFileBytes("CATALOG", "Catalog A\nCatalog B\n");
}

// Runs printInstructions and reports whether it ended with a restart.
bool endsWithRestart(TestConsole& tc) {
  try {
    printInstructions(tc.con);
  } catch (const RestartProgram&) {
    return true;
  }
  return false;
}

}  // namespace

TEST(PrintInstructions, PrintsBothFilesThenRestarts) {
  TestDir dir;
  writeInstructionFiles();
  TestConsole tc;
  tc.terminal.type("xP");
  EXPECT_TRUE(endsWithRestart(tc));
  EXPECT_EQ(tc.terminal.beeps(), 1);  // "x" is refused
  EXPECT_EQ(tc.printer.bytes(),
            "Manual line 1\r\nManual line 2\r\nManual line 3\r\nCatalog A\r\nCatalog B\r\n");
  EXPECT_EQ(tc.row(5), std::string(20, ' ') + "Press P to print instructions (Q to quit).P");
  EXPECT_EQ(tc.row(20), std::string(27, ' ') + "Press S to stop printout.");
  EXPECT_EQ(tc.printer.jobs(), 1);
  // The keyboard is checked without waiting before each of the five lines and at the end of
  // each file.
  EXPECT_EQ(tc.terminal.checks(), 7);
}

TEST(PrintInstructions, QuitRestartsWithoutPrinting) {
  TestDir dir;
  writeInstructionFiles();
  TestConsole tc;
  tc.terminal.type("q");
  EXPECT_TRUE(endsWithRestart(tc));
  EXPECT_EQ(tc.printer.bytes(), "");
}

TEST(PrintInstructions, SStopsAfterTheCurrentLine) {
  TestDir dir;
  writeInstructionFiles();
  TestConsole tc;
  tc.terminal.type("p").idle(2).type("s");
  EXPECT_TRUE(endsWithRestart(tc));
  EXPECT_EQ(tc.printer.bytes(), "Manual line 1\r\nManual line 2\r\n");
}

TEST(PrintInstructions, MissingCatalogShowsTheFailureScreenAfterTheManual) {
  TestDir dir;
  ::setenv("TOLVANE_DOCS", dir.path().c_str(), 1);
  writeFileBytes("INSTRUCT.DOC", "Only the manual\r\n");
  TestConsole tc;
  tc.terminal.type("P").idle(5).type("Z");
  EXPECT_TRUE(endsWithRestart(tc));
  EXPECT_EQ(tc.printer.bytes(), "Only the manual\r\n");
  EXPECT_EQ(tc.row(1), "Something is preventing printout.  Either your printer is not");
  EXPECT_EQ(tc.row(2), "ready, or you have an incomplete or damaged copy of the program.");
  EXPECT_EQ(tc.row(3), "Please call our technical support line for help.");
  EXPECT_EQ(tc.row(4), "");
  EXPECT_EQ(tc.row(5), "Press ENTER to continue.");
  EXPECT_EQ(tc.terminal.beeps(), 1);
  ::unsetenv("TOLVANE_DOCS");
}

TEST(PrintInstructions, InstalledFilesAreFoundFromAnyFolder) {
  TestDir docs;
  writeInstructionFiles();
  TestDir elsewhere;
  ::setenv("TOLVANE_DOCS", docs.path().c_str(), 1);
  TestConsole tc;
  tc.terminal.type("P");
  EXPECT_TRUE(endsWithRestart(tc));
  ::unsetenv("TOLVANE_DOCS");
  EXPECT_EQ(tc.printer.bytes().substr(0, 15), "Manual line 1\r\n");
}

TEST(PrintInstructions, PrinterNotReadyShowsTheFailureScreen) {
  TestDir dir;
  writeInstructionFiles();
  TestConsole tc;
  tc.printer.failAfter(5);
  tc.terminal.type("P").idle(3).enter();
  EXPECT_TRUE(endsWithRestart(tc));
  EXPECT_EQ(tc.row(1), "Something is preventing printout.  Either your printer is not");
  EXPECT_TRUE(tc.terminal.finished());
  ASSERT_EQ(tc.con.report().lines().size(), 1u);
  EXPECT_EQ(tc.con.report().lines()[0].rfind("error 25 at ", 0), 0u) << tc.con.report().lines()[0];
}

TEST(ErrorHandler, ShowsDangerousErrorOnRow25AndWaitsForEnter) {
  TestConsole tc;
  tc.terminal.type("x").enter();
  reportError(tc.con, RuntimeError(53, 2301));
  EXPECT_EQ(tc.row(25), "Dangerous error 53  in 2301 .");
  EXPECT_EQ(tc.terminal.beeps(), 4);  // three for the error, one for the refused "x"
  EXPECT_TRUE(tc.terminal.finished());
}

// The screen keeps its words; the cause goes into the run report for the end of the program.
TEST(ErrorHandler, TheCauseOfEveryReportedErrorIsNoted) {
  TestConsole tc;
  tc.terminal.enter().enter();
  reportError(tc.con, RuntimeError(70, 3112, "opening LIST.ADR.LCK: Permission denied"));
  EXPECT_EQ(tc.row(25), "Dangerous error 70  in 3112 .");
  reportError(tc.con, RuntimeError(25, 9021, "printer /x/y.pdf: No such file or directory"));
  EXPECT_EQ(tc.con.report().lines(),
            (std::vector<std::string>{
                "error 70 at 3112: opening LIST.ADR.LCK: Permission denied",
                "error 25 at 9021: printer /x/y.pdf: No such file or directory"}));
}

TEST(ErrorHandler, TheMessageReplacesTheFunctionKeyBarOnRow25) {
  TestConsole tc;
  // The field editor leaves its function-key bar on row 25; a file error comes after that.
  tc.con.fieldColors();
  tc.con.printAt(25, 1, tc.con.style().keyBar);
  tc.con.screenColors();
  tc.terminal.enter();
  reportError(tc.con, RuntimeError(25, 9001));
  EXPECT_EQ(tc.row(25), "Dangerous error 25  in 9001 .");
}

TEST(RunSorter, PassesArgumentsAndShowsOutputFromTheCursor) {
  TestConsole tc;
  tc.fakeRunner.result = ProcessResult{true, 0, "Sorting STAFF.KV2\r\nline two\n", ""};
  tc.con.locate(10, 1);
  ProcessResult r = runSorter(tc.con, {"A B;C.KV2", "/F43", "/29"});
  EXPECT_EQ(r.exitStatus, 0);
  ASSERT_EQ(tc.fakeRunner.calls.size(), 1u);
  EXPECT_EQ(tc.fakeRunner.calls[0],
            (std::vector<std::string>{"SORTER", "A B;C.KV2", "/F43", "/29"}));
  EXPECT_EQ(tc.row(10), "Sorting STAFF.KV2");
  EXPECT_EQ(tc.row(11), "line two");
}

TEST(RunSorter, ProgramThatCannotStartIsNamedWithTheCauseWhereItsOutputWouldBe) {
  for (const ProgramStyle& style : {fileCabinetStyle(), addresserStyle()}) {
    TestConsole tc(style);
    tc.fakeRunner.result = ProcessResult{false, -1, "", "No such file or directory"};
    tc.con.printAt(2, 1, "SORT DATABASE");
    tc.con.locate(10, 1);
    ProcessResult r;
    EXPECT_NO_THROW(r = runSorter(tc.con, {"X.ADR", "/F240"}));
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.exitStatus, 0);
    EXPECT_EQ(tc.row(10), "Cannot start SORTER: No such file or directory");
    // The screen the sort was asked from stays; the caller reports the failure on it.
    EXPECT_EQ(tc.row(2), "SORT DATABASE");
    EXPECT_EQ(tc.con.row(), 11);
    EXPECT_EQ(tc.terminal.beeps(), 0);
  }
}

TEST(RunSorter, RealRunnerSaysWhyAProgramCannotStart) {
  SystemProcessRunner missing({"/nonexistent-folder"});
  ProcessResult r = missing.run({"SORTER"});
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.failure, "No such file or directory");

  // An executable file that is no program the system can run.
  TestDir dir;
  writeFileBytes("SORTER", "not a program\n");
  ::chmod("SORTER", 0755);
  SystemProcessRunner broken({dir.path().string()});
  r = broken.run({"SORTER"});
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.failure, "Exec format error");
}

TEST(RunSorter, RealRunnerKeepsArgumentsWhole) {
  TestDir dir;
  writeFileBytes("SORTER", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\nexit 3\n");
  ::chmod("SORTER", 0755);
  SystemProcessRunner runner({dir.path().string()});
  ProcessResult r = runner.run({"SORTER", "A;B&C.KV2", "/F43", "$(touch HACKED)"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.output, "[A;B&C.KV2]\n[/F43]\n[$(touch HACKED)]\n");
  EXPECT_FALSE(fileExists("HACKED"));
}

TEST(ShowDirectory, ListsMatchingNamesBelowTheCursor) {
  TestDir dir;
  for (int i = 1; i <= 7; ++i) writeFileBytes("DB" + std::to_string(i) + ".KV1", "");
  writeFileBytes("OTHER.KV2", "");
  TestConsole tc;
  tc.con.locate(4, 1);
  showDirectory(tc.con, "*.KV1");
  EXPECT_EQ(tc.row(4).substr(0, 20), "DB1.KV1         DB2.");
  EXPECT_NE(tc.row(5).find("DB7.KV1"), std::string::npos);
  EXPECT_EQ(tc.row(4).find("OTHER"), std::string::npos);
  EXPECT_EQ(tc.con.row(), 6);
  EXPECT_EQ(tc.con.col(), 1);
}

TEST(ShowDirectory, NoMatchListsNothingAndKeepsTheCursor) {
  TestDir dir;
  TestConsole tc;
  tc.con.locate(4, 1);
  showDirectory(tc.con, "*.KV1");
  EXPECT_EQ(tc.con.row(), 4);
  EXPECT_EQ(tc.row(4), "");
}

TEST(Services, ErrorReportComesAfterThePrintedBytesAreDelivered) {
  TestDir dir;
  FilePrinterSink sink("PRINTER.OUT");
  ScriptedTerminal terminal;
  FixedClock clock(DateTime{1990, 12, 31, 14, 5, 9});
  FakeProcessRunner processes;
  Console con(terminal, sink, clock, processes, fileCabinetStyle());
  con.printer().printLine("printed before the fault");
  std::string delivered;
  terminal.watchPresents([&](const Screen&) {
    if (delivered.empty()) delivered = readFileBytes("PRINTER.OUT");
  });
  terminal.enter();
  reportError(con, RuntimeError(ERR_FILE_NOT_FOUND, 2301));
  EXPECT_EQ(delivered, "printed before the fault\r\n");
}
