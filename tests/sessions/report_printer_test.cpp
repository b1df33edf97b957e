// Scripted sessions of the "KVX REPORT SYSTEM" screen: reports on the printer compared with
// golden files, and on the screen with their pause and stop keys; the ranges and the output
// choice with their function keys.
#include <gtest/gtest.h>

#include <functional>

#include "base/numbers.h"
#include "console/screen_routines.h"
#include "filecab/app.h"
#include "filecab/report_run.h"
#include "sessions/report_test_support.h"
#include "storage/files.h"

namespace {

const std::string RANGE_PROMPT = "Enter field # for report range (ENTER when done):";
const std::string OUTPUT_PROMPT = "Screen or Printer: ";
const std::string PAUSE_ROW = std::string(28, ' ') + "Press ENTER to continue.";

std::string centred(const std::string& text) {
  return std::string(static_cast<size_t>(centerColumn(static_cast<int>(text.size())) - 1), ' ') +
         text;
}

// SALES with the records given and the report WEEKLY with the lines given.
void installSales(const std::vector<std::string>& records, const std::vector<std::string>& lines) {
  writeFileBytes("SALES.KV1", SALES_LAYOUT);
  writeFileBytes("SALES.KV2", joined(records));
  writeFileBytes("WEEKLY.KV3", joined(lines));
}

// Records whose customers are the names given, in order.
std::vector<std::string> customers(const std::vector<std::string>& names) {
  std::vector<std::string> records;
  for (const std::string& name : names) records.push_back(salesRecord(name, "", "", "", ""));
  return records;
}

const std::string DELETED_SALES_RECORD(37, 'z');

// The database and report prompts answered: SALES, then WEEKLY.
void chooseWeekly(ScriptedTerminal& keys) {
  keys.type("SALES").enter().type("WEEKLY").enter();
}

// A range on field k: the number, then the bounds, each followed by ENTER.
void range(ScriptedTerminal& keys, const std::string& k, const std::string& minimum,
           const std::string& maximum) {
  keys.type(k).enter().type(minimum).enter().type(maximum).enter();
}

// No (more) ranges, then the printer.
void toPrinter(ScriptedTerminal& keys) {
  keys.enter().fkey(4);
}

// A session that prints WEEKLY on the printer with the ranges the keys give; the keys run out
// in the closing pause.
struct PrinterRun : ReportSession {
  PrinterRun(const std::vector<std::string>& records, const std::vector<std::string>& lines,
             const std::function<void(ScriptedTerminal&)>& ranges = nullptr) {
    installSales(records, lines);
    chooseWeekly(keys());
    if (ranges) ranges(keys());
    toPrinter(keys());
    finished = runPrinter();
  }
  const std::string& bytes() { return tc.printer.bytes(); }
  bool finished = false;
};

}  // namespace

TEST(ReportPrinter, FieldValuesAndTheirMathTotalExactToTheCent) {
  // 1,000 amounts with cents up to 999.99: their sum passes 99,999.99, where a single-precision
  // total would lose the cents.
  std::vector<std::string> records;
  long totalCents = 0;
  for (int i = 1; i <= 1000; ++i) {
    long cents = (i * 7919L) % 100000;
    totalCents += cents;
    std::string amount =
        std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
    records.push_back(salesRecord("C" + std::to_string(i), "", amount, "", ""));
  }
  PrinterRun run(records, {reportLine("F", "3", "1", "", "Y"),
                           reportLine("M", "3", "5", "###,###.##+=", "Y")});
  EXPECT_TRUE(run.finished);
  expectGolden(run.bytes(), "field-values-and-total.prn");
  // The total line, worked out in whole cents.
  std::string total =
      std::to_string(totalCents / 100) + "." + std::to_string(100 + totalCents % 100).substr(1);
  std::string expectedEnd =
      "    " + formatPicture(static_cast<double>(totalCents) / 100, "###,###.##") + "\r\n\f";
  ASSERT_GE(run.bytes().size(), expectedEnd.size());
  EXPECT_EQ(run.bytes().substr(run.bytes().size() - expectedEnd.size()), expectedEnd) << total;
  EXPECT_EQ(run.tc.printer.jobs(), 1);
}

TEST(ReportPrinter, CalculatedLinesAndTheirTotals) {
  TestDir dir;
  writeFileBytes("NUMS.KV1", layoutRecord("NAME", "C", "6") +
                                 layoutRecord("X", "N", "8", "#,###.## ") +
                                 layoutRecord("Y", "N", "8", "####.## "));
  writeFileBytes("NUMS.KV2", fit("ZERO", 6) + fit("10", 8) + fit("0", 8) + fit("MINUS", 6) +
                                 fit("10", 8) + fit("-4", 8) + fit("BIG", 6) + fit("234.5", 8) +
                                 fit("50", 8));
  writeFileBytes("CALC.KV3", joined({
                                 reportLine("F", "1", "1", "", "N"),
                                 reportLine("C", "3", "10", "#,###.##+F2/F3=", "N"),
                                 reportLine("C", "2", "25", "#,###.##-F2=", "N"),
                                 reportLine("C", "", "40", "#,###.##+F2*F3/100=", "Y"),
                                 reportLine("M", "3", "10", "#,###.##+=", "N"),
                                 reportLine("M", "2", "25", "#,###.##+=", "Y"),
                                 reportLine("E", "", "1", "END OF REPORT", "Y"),
                             }));
  TestConsole tc;
  FileCabState state;
  tc.terminal.type("NUMS").enter().type("CALC").enter().enter().fkey(4);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { reportPrinterScreen(tc.con, state); }));
  // Field 3 of 0 gives "/0 ERROR" at the tab and leaves the total alone; -4 gives the quotient;
  // every expression is worked from left to right.
  expectGolden(tc.printer.bytes(), "calculations.prn");
}

TEST(ReportPrinter, MathLineDividingByZeroPrintsNothingBeforeTheEnd) {
  // COUNT (field 4) is 0: a C line would print "/0 ERROR", an M line prints only its total.
  PrinterRun run({salesRecord("ALPHA", "", "10", "0", "")},
                 {reportLine("F", "3", "1", "", "Y"),
                  reportLine("M", "3", "1", "#,###.##+F3/F4=", "Y")});
  EXPECT_EQ(run.bytes(), "   10.00 \r\n   10.00\r\n\f");
}

TEST(ReportPrinter, PrinterNotReadyIsReportedAndTheMainMenuFollows) {
  TestDir dir;
  installSales(customers(std::vector<std::string>(50, "ALPHA")),
               {reportLine("F", "1", "1", "", "Y")});
  TestConsole tc;
  tc.printer.failAfter(100);
  tc.terminal.type("C").type("P");
  chooseWeekly(tc.terminal);
  toPrinter(tc.terminal);
  tc.terminal.idle(1);  // the run's first look at the keyboard; the error handler then waits
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(tc.row(25).rfind("Dangerous error 25", 0), 0u) << tc.row(25);

  TestConsole after;
  after.printer.failAfter(100);
  after.terminal.type("C").type("P");
  chooseWeekly(after.terminal);
  toPrinter(after.terminal);
  after.terminal.idle(1).enter();
  EXPECT_TRUE(after.runUntilScriptEnds([&] { runFileCabinet(after.con); }));
  EXPECT_TRUE(centredOnRow(after, 2, "TOLVANE FILE CABINET")) << after.screenText();
}

TEST(ReportPrinter, HeadingsWithTheFirstReportedRecordAndTheDateOnlyWithRecordOne) {
  const std::vector<std::string> lines = {reportLine("H", "", "5", "SALES OF THE MONTH", "Y"),
                                          reportLine("D", "", "1", "", "Y"),
                                          reportLine("F", "1", "1", "", "Y")};
  const std::vector<std::string> names = {"ALPHA", "BETA", "CHARLIE", "DELTA", "ECHO", "FOXTROT"};

  PrinterRun all(customers(names), lines);
  expectGolden(all.bytes(), "headings-with-record-1.prn");

  // Records 1-4 are out of range: the headings come with record 5, the date not at all.
  PrinterRun fifth(customers(names), lines, [](ScriptedTerminal& k) { range(k, "1", "E", "Z"); });
  expectGolden(fifth.bytes(), "headings-with-record-5.prn");

  // A deleted record 1 takes the date stamp with it.
  std::vector<std::string> records = customers(names);
  records[0] = DELETED_SALES_RECORD;
  PrinterRun deleted(records, lines);
  EXPECT_EQ(deleted.bytes(),
            "    SALES OF THE MONTH\r\nBETA \r\nCHARLIE \r\nDELTA \r\nECHO \r\nFOXTROT \r\n\f");
}

TEST(ReportPrinter, RangesOnACharacterAndADateField) {
  const std::vector<std::string> lines = {reportLine("F", "1", "1", "", "N"),
                                          reportLine("F", "5", "12", "", "Y")};
  const std::vector<std::string> records = {
      salesRecord("ALPHA", "", "", "", "06-15-1990"),
      salesRecord("BETA", "", "", "", "12-31-1989"),
      salesRecord("BRAVO", "", "", "", "01-01-1990"),
      salesRecord("C", "", "", "", "12-31-1990"),
      salesRecord("CHARLIE", "", "", "", "01-01-1991"),
      salesRecord("DELTA", "", "", "", "07-04-1990"),
  };
  // "C" as typed is shorter than the stored "C" and its blanks, which therefore lies above it.
  PrinterRun names(records, lines, [](ScriptedTerminal& k) { range(k, "1", "B", "C"); });
  EXPECT_EQ(names.bytes(), "BETA       12-31-1989 \r\nBRAVO      01-01-1990 \r\n\f");

  PrinterRun dates(records, lines, [](ScriptedTerminal& k) {
    k.type("5").enter().type("01011990").type("12311990");
  });
  expectGolden(dates.bytes(), "date-range-1990.prn");

  // Both ranges: the first field a record misses leaves it out.
  PrinterRun both(records, lines, [](ScriptedTerminal& k) {
    range(k, "1", "B", "D");
    k.type("5").enter().type("01011990").type("12311990");
  });
  EXPECT_EQ(both.bytes(), "BRAVO      01-01-1990 \r\nC          12-31-1990 \r\n\f");
}

TEST(ReportPrinter, PageBreakAfterSixtyLinesAndPageFeedLines) {
  std::vector<std::string> records = customers(std::vector<std::string>(70, "X"));
  PrinterRun counted(records, {reportLine("T", "", "", "LINE", "Y")});
  std::string line = "LINE\r\n";
  std::string expected;
  for (int i = 0; i < 61; ++i) expected += line;
  expected += "\f";
  for (int i = 0; i < 9; ++i) expected += line;
  EXPECT_EQ(counted.bytes(), expected + "\f");

  // A page feed line starts a page and the count again: 31 lines a record never reach 61.
  std::vector<std::string> lines(31, reportLine("T", "", "", "LINE", "Y"));
  lines.push_back("P" + std::string(79, ' '));
  PrinterRun paged(customers({"A", "B"}), lines);
  std::string page;
  for (int i = 0; i < 31; ++i) page += line;
  EXPECT_EQ(paged.bytes(), page + "\f\r\n" + page + "\f\r\n" + "\f");
}

TEST(ReportPrinter, NoMatchesOnEitherOutput) {
  const std::vector<std::string> lines = {reportLine("F", "1", "1", "", "Y"),
                                          reportLine("M", "3", "1", "#,###.##+=", "Y"),
                                          reportLine("E", "", "1", "THE END", "Y")};
  PrinterRun printed(customers({"ALPHA", "BETA"}), lines,
                     [](ScriptedTerminal& k) { range(k, "1", "X", "Z"); });
  EXPECT_TRUE(printed.finished);
  EXPECT_EQ(printed.bytes(), "") << "no end lines, no form feed";
  EXPECT_EQ(printed.tc.row(22), centred("No matches found."));
  EXPECT_EQ(printed.tc.row(24), PAUSE_ROW);

  ReportSession shown;
  installSales(customers({"ALPHA", "BETA"}), lines);
  chooseWeekly(shown.keys());
  range(shown.keys(), "1", "X", "Z");
  shown.keys().enter().fkey(3).type("C");
  EXPECT_TRUE(shown.runPrinter());
  EXPECT_EQ(shown.tc.row(12), centred("No matches found."));
  EXPECT_EQ(shown.tc.row(1), "");
  EXPECT_EQ(shown.tc.row(25), centred("Press any key to pause/resume, S to stop"));
}

TEST(ReportPrinter, BlankAndFullWidthLayoutFormats) {
  TestDir dir;
  writeFileBytes("FMT.KV1", layoutRecord("PLAIN", "N", "8", "") +
                                layoutRecord("WIDE", "N", "16", "##,###,###,###.##"));
  writeFileBytes("FMT.KV2",
                 fit("1234.5", 8) + fit("12345678901.25", 16) + fit("-2", 8) + fit("1", 16));
  writeFileBytes("FMT.KV3",
                 joined({reportLine("F", "1", "1", "", "N"), reportLine("F", "2", "20", "", "Y"),
                         reportLine("M", "1", "1", "+=", "N"),
                         reportLine("M", "2", "20", "##,###,###,###.##+=", "Y")}));
  TestConsole tc;
  FileCabState state;
  tc.terminal.type("FMT").enter().enter().enter().fkey(4);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { reportPrinterScreen(tc.con, state); }));
  expectGolden(tc.printer.bytes(), "layout-formats.prn");
}

TEST(ReportPrinter, DefinitionForALargerDatabaseOnASmallerOne) {
  // SALES has five fields; the report was made for one with more.
  PrinterRun run(customers({"ALPHA", "BETA"}), {
                                                   reportLine("F", "1", "1", "", "N"),
                                                   reportLine("F", "7", "12", "", "N"),
                                                   reportLine("T", "", "30", "|", "N"),
                                                   reportLine("C", "250", "40", "###+F9+1=", "Y"),
                                                   reportLine("M", "250", "1", "###+=", "N"),
                                                   reportLine("M", "9", "10", "###+=", "Y"),
                                               });
  EXPECT_TRUE(run.finished);
  expectGolden(run.bytes(), "larger-definition.prn");
}

TEST(ReportPrinter, SOnThePrinterStopsBetweenRecordsAndTheEndLinesFollow) {
  ReportSession s;
  installSales(customers(std::vector<std::string>(250, "X")),
               {reportLine("T", "", "", "R", "Y"), reportLine("E", "", "", "END", "Y")});
  chooseWeekly(s.keys());
  toPrinter(s.keys());
  s.keys().idle(1).type("S");  // the look before record 1 finds nothing, the one before 101 "S"
  EXPECT_TRUE(s.runPrinter());
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "R\r\n";
  // 100 lines: a page break after the 61st.
  expected.insert(61 * 3, "\f");
  EXPECT_EQ(s.tc.printer.bytes(), expected + "END\r\n\f");
}

TEST(ReportPrinter, ScreenShowsTheReportAndSStopsItAtOnce) {
  const std::vector<std::string> lines = {
      reportLine("H", "", "3", "CUSTOMERS", "Y"), reportLine("F", "1", "1", "", "N"),
      reportLine("F", "3", "12", "", "Y"),        reportLine("M", "3", "12", "#,###.##+=", "Y"),
      reportLine("E", "", "1", "END", "Y"),       "P" + std::string(79, ' '),
  };
  const std::vector<std::string> records = {salesRecord("ALPHA", "", "1.5", "", ""),
                                            salesRecord("BETA", "", "20", "", ""),
                                            salesRecord("GAMMA", "", "300", "", "")};
  std::string blocks;
  for (int i = 0; i < 79; ++i) blocks += "\u2588";

  ReportSession whole;
  installSales(records, lines);
  chooseWeekly(whole.keys());
  whole.keys().enter().fkey(3).type("C");
  EXPECT_TRUE(whole.runPrinter());
  const std::vector<std::string> rows = {
      "  CUSTOMERS", rowOf({{1, "ALPHA"}, {12, "    1.50"}}),
      blocks,        rowOf({{1, "BETA"}, {12, "   20.00"}}),
      blocks,        rowOf({{1, "GAMMA"}, {12, "  300.00"}}),
      blocks,        rowOf({{12, "  321.50"}}),
      "END",         "",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(whole.tc.row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(whole.tc.row(24), PAUSE_ROW);
  EXPECT_EQ(whole.tc.row(25), centred("Press any key to pause/resume, S to stop"));
  EXPECT_EQ(whole.tc.printer.bytes(), "");

  // "S" before the second record's first line: nothing more of it, and the end lines follow.
  ReportSession stopped;
  installSales(records, lines);
  chooseWeekly(stopped.keys());
  stopped.keys().enter().fkey(3).type("C").idle(6).type("S");
  EXPECT_TRUE(stopped.runPrinter());
  EXPECT_EQ(stopped.tc.row(2), rowOf({{1, "ALPHA"}, {12, "    1.50"}}));
  EXPECT_EQ(stopped.tc.row(3), blocks);
  EXPECT_EQ(stopped.tc.row(4), rowOf({{12, "    1.50"}}));
  EXPECT_EQ(stopped.tc.row(5), "END");
  EXPECT_EQ(stopped.tc.row(6), "");
  EXPECT_EQ(stopped.tc.row(24), PAUSE_ROW);
}

TEST(ReportPrinter, AKeyPausesTheScreenUntilTheNextOne) {
  ReportSession s;
  installSales(customers({"ALPHA", "BETA"}), {reportLine("F", "1", "1", "", "Y")});
  chooseWeekly(s.keys());
  s.keys().enter().fkey(3).type("C").type("X");  // pauses before ALPHA; the script ends there
  EXPECT_TRUE(s.runPrinter());
  EXPECT_EQ(s.tc.row(1), "");
  EXPECT_NE(s.tc.row(24), PAUSE_ROW);

  ReportSession resumed;
  installSales(customers({"ALPHA", "BETA"}), {reportLine("F", "1", "1", "", "Y")});
  chooseWeekly(resumed.keys());
  resumed.keys().enter().fkey(3).type("C").type("X").type("S");  // "S" only resumes
  EXPECT_TRUE(resumed.runPrinter());
  EXPECT_EQ(resumed.tc.row(1), "ALPHA");
  EXPECT_EQ(resumed.tc.row(2), "BETA");
  EXPECT_EQ(resumed.tc.row(24), PAUSE_ROW);
}

TEST(ReportPrinter, PauseModeWaitsAfterEachRecordAndSThereEndsTheReport) {
  const std::vector<std::string> lines = {reportLine("F", "1", "1", "", "Y"),
                                          reportLine("E", "", "1", "END", "Y")};
  const std::vector<std::string> records = customers({"ALPHA", "", "BETA", "GAMMA"});
  ReportSession waiting;
  installSales(records, lines);
  chooseWeekly(waiting.keys());
  waiting.keys().enter().fkey(3).type("P").idle(2);
  EXPECT_TRUE(waiting.runPrinter());
  EXPECT_EQ(waiting.tc.row(1), "ALPHA");
  EXPECT_EQ(waiting.tc.row(2), "") << "waiting after the first record";

  // A key goes on; a record whose first field is blank is no reason to wait; "S" ends it.
  ReportSession stopped;
  installSales(records, lines);
  chooseWeekly(stopped.keys());
  stopped.keys().enter().fkey(3).type("P").idle(2).type("X").idle(4).type("S");
  EXPECT_TRUE(stopped.runPrinter());
  EXPECT_EQ(stopped.tc.row(1), "ALPHA");
  EXPECT_EQ(stopped.tc.row(2), "");
  EXPECT_EQ(stopped.tc.row(3), "BETA");
  EXPECT_EQ(stopped.tc.row(4), "END");
  EXPECT_EQ(stopped.tc.row(24), PAUSE_ROW);
}

TEST(ReportPrinter, RangeFieldNumbersThatAreRefused) {
  TestDir dir;
  // Field 4 is a slot without a field, field 5 a field without bytes.
  writeFileBytes("ODD.KV1", layoutRecord("NAME", "C", "5") +
                                layoutRecord("PRICE", "N", "6", "###.## ") +
                                layoutRecord("WHEN", "D", "10") + layoutRecord("", " ", "0") +
                                layoutRecord("EMPTY", "C", "0"));
  writeFileBytes("ODD.KV2", "");
  writeFileBytes("ODD.KV3", "");
  for (const char* number : {"0", "4", "5", "6", "201", "-1"}) {
    SCOPED_TRACE(number);
    TestConsole tc;
    FileCabState state;
    tc.terminal.type("ODD").enter().enter().type(number).enter();
    EXPECT_TRUE(tc.runUntilScriptEnds([&] { reportPrinterScreen(tc.con, state); }));
    EXPECT_EQ(tc.terminal.takeBeeps(), 1);
    EXPECT_EQ(tc.row(12), centred(RANGE_PROMPT));
    EXPECT_EQ(tc.row(15), "") << "no bound is asked for";
  }
  for (const char* number : {"1", "2", "3"}) {
    SCOPED_TRACE(number);
    TestConsole tc;
    FileCabState state;
    tc.terminal.type("ODD").enter().enter().type(number).enter();
    EXPECT_TRUE(tc.runUntilScriptEnds([&] { reportPrinterScreen(tc.con, state); }));
    EXPECT_EQ(tc.terminal.takeBeeps(), 0);
    EXPECT_EQ(tc.textAt(15, 19, 21), "Enter minimum range: ");
  }
}

TEST(ReportPrinter, RangeStepsShowTheHeadingAndTakeBoundsByType) {
  ReportSession s;
  installSales(customers({"A"}), {reportLine("F", "1", "1", "", "Y")});
  chooseWeekly(s.keys());
  s.keys().type("5").enter().enter().fkey(6).type("1231").enter().type("12311990");
  EXPECT_TRUE(s.runPrinter());
  EXPECT_EQ(s.tc.textAt(13, centerColumn(20), 20), "SOLD                ");
  // ENTER, F6 and an incomplete date are refused; the date's mask fills itself.
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(s.tc.row(15), std::string(18, ' ') + "Enter minimum range: 12-31-1990");
  EXPECT_EQ(s.tc.textAt(17, 19, 21), "Enter maximum range: ");

  // A long character field starts its input further left, to stay on the row.
  TestDir dir;
  writeFileBytes("LONG.KV1", layoutRecord("REMARK", "C", "50"));
  writeFileBytes("LONG.KV2", "");
  writeFileBytes("LONG.KV3", "");
  TestConsole tc;
  FileCabState state;
  tc.terminal.type("LONG").enter().enter().type("1").enter().type("ABC");
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { reportPrinterScreen(tc.con, state); }));
  EXPECT_EQ(tc.textAt(15, 31, 3), "ABC");
  EXPECT_EQ(tc.con.row(), 15);
  EXPECT_EQ(tc.con.col(), 34);
}

TEST(ReportPrinter, BackThroughTheRangeSteps) {
  const std::vector<std::string> names = {"ALPHA", "BETA", "CHARLIE"};
  const std::vector<std::string> lines = {reportLine("F", "1", "1", "", "Y")};
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;  // after the report name; then the printer
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"F2 from the minimum asks for the field again",
       [](ScriptedTerminal& k) {
         k.type("1").enter().fkey(2).type("1").enter().type("B").enter().type("BZ").enter();
       },
       "BETA \r\n\f"},
      {"F2 from the maximum asks for the minimum again",
       [](ScriptedTerminal& k) {
         k.type("1").enter().type("A").enter().fkey(2).type("C").enter().type("CZ").enter();
       },
       "CHARLIE \r\n\f"},
      {"bounds left with F2 keep the old ones",
       [](ScriptedTerminal& k) {
         range(k, "1", "B", "BZ");
         k.type("1").enter().type("A").enter().fkey(2).fkey(2);
       },
       "BETA \r\n\f"},
      {"entering a field again replaces its bounds",
       [](ScriptedTerminal& k) {
         range(k, "1", "B", "BZ");
         range(k, "1", "A", "AZ");
       },
       "ALPHA \r\n\f"},
      {"F2 at the output goes back to the maximum of the field entered last",
       [](ScriptedTerminal& k) {
         range(k, "1", "B", "B");
         k.enter().fkey(2).type("D").enter();
       },
       "BETA \r\nCHARLIE \r\n\f"},
      {"F2 at the output without a range goes back to the field number",
       [](ScriptedTerminal& k) {
         k.enter().fkey(2);
         range(k, "1", "C", "C");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales(customers(names), lines);
    chooseWeekly(s.keys());
    c.keys(s.keys());
    toPrinter(s.keys());
    EXPECT_TRUE(s.runPrinter());
    EXPECT_EQ(s.tc.printer.bytes(), c.printed);
    EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
  }
}

TEST(ReportPrinter, RangeKeptForAnotherDatabaseMeetsAFieldOfNoType) {
  // The range on REGION (field 2 of SALES) stays when the user goes back and chooses ODD, whose
  // field 2 is a slot without a field: each record shows the warning, waits for a key, and the
  // range does not leave the record out.
  auto session = [](ReportSession& s, const std::string& keysAtWarnings) {
    installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
    writeFileBytes("ODD.KV1", layoutRecord("NAME", "C", "5") + layoutRecord("", " ", "0") +
                                  layoutRecord("COUNT", "N", "3", "### "));
    writeFileBytes("ODD.KV2", fit("ALPHA", 5) + fit("1", 3) + fit("BETA", 5) + fit("2", 3));
    chooseWeekly(s.keys());
    range(s.keys(), "2", "X", "Z");
    s.keys().fkey(2).fkey(2).type("ODD").enter().enter();
    toPrinter(s.keys());
    s.keys().idle(1).type(keysAtWarnings);
    EXPECT_TRUE(s.runPrinter());
  };

  ReportSession waiting;
  session(waiting, "");
  EXPECT_EQ(waiting.tc.row(1), "WRONG FIELD TYPE IN FIELD 2 !");
  EXPECT_EQ(waiting.tc.row(12), "");
  EXPECT_EQ(waiting.tc.terminal.takeBeeps(), 1);
  EXPECT_EQ(waiting.tc.printer.bytes(), "") << "waiting before record 1 is printed";

  ReportSession printed;
  session(printed, "XX");
  EXPECT_EQ(printed.tc.terminal.takeBeeps(), 2);
  EXPECT_EQ(printed.tc.printer.bytes(), "ALPHA \r\nBETA \r\n\f");
  EXPECT_EQ(printed.tc.row(24), PAUSE_ROW);
}

TEST(ReportPrinter, OutputAndPauseChoicesTakeOnlyTheirKeys) {
  ReportSession s;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  chooseWeekly(s.keys());
  s.keys().enter().type("S").type("P").enter().fkey(6);  // only F3 and F4 choose
  EXPECT_TRUE(s.runPrinter());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 4);
  EXPECT_EQ(s.tc.row(19).substr(0, centred(OUTPUT_PROMPT).size()), centred(OUTPUT_PROMPT));

  ReportSession pause;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  chooseWeekly(pause.keys());
  pause.keys().enter().fkey(3).type("X").enter().fkey(4).fkey(2).fkey(3).type("C");
  EXPECT_TRUE(pause.runPrinter());
  EXPECT_EQ(pause.tc.terminal.takeBeeps(), 3) << "X, ENTER and F4 at the pause question";
  EXPECT_EQ(pause.tc.row(1), "ALPHA") << "F2 went back to the output, F3 and C showed the report";
  EXPECT_EQ(pause.tc.printer.bytes(), "");
}

TEST(ReportPrinter, ChoosingTheDatabaseAndTheReport) {
  ReportSession s;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  writeFileBytes("BARE.KV3", "");
  // A database without a layout and a report without a file are refused; printing creates
  // neither.
  s.keys().type("NONE").enter().type("SALES").enter().type("NOPE").enter().enter();
  EXPECT_TRUE(s.runPrinter());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 3) << "NONE, NOPE, and ENTER for the missing SALES.KV3";
  EXPECT_FALSE(fileExists("NONE.KV1"));
  EXPECT_FALSE(fileExists("NOPE.KV3"));
  EXPECT_FALSE(fileExists("SALES.KV3"));
  EXPECT_EQ(s.tc.textAt(2, centerColumn(17), 17), "KVX REPORT SYSTEM");

  // ENTER with no current report takes the database's name, shown at row 7, column 40.
  ReportSession named;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  writeFileBytes("SALES.KV3", joined({reportLine("T", "", "", "BY NAME", "Y")}));
  named.keys().type("SALES").enter().enter();
  EXPECT_TRUE(named.runPrinter());
  EXPECT_EQ(named.state.currentReport, "SALES");
  EXPECT_EQ(named.tc.textAt(7, 40, 5), "SALES");
  EXPECT_EQ(named.tc.row(12), centred(RANGE_PROMPT));
}

TEST(ReportPrinter, BackFromTheFirstRangePromptAsksForTheReportAgain) {
  ReportSession s;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  writeFileBytes("OTHER.KV3", joined({reportLine("T", "", "", "OTHER", "Y")}));
  chooseWeekly(s.keys());
  s.keys().fkey(2);
  EXPECT_TRUE(s.runPrinter());
  EXPECT_EQ(s.tc.row(5), centred("DATABASE NAME (no extension): ") + "SALES");
  EXPECT_EQ(s.tc.row(12), "") << "the range prompt is gone";

  ReportSession other;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  writeFileBytes("OTHER.KV3", joined({reportLine("T", "", "", "OTHER", "Y")}));
  chooseWeekly(other.keys());
  other.keys().fkey(2).type("OTHER").enter();
  toPrinter(other.keys());
  EXPECT_TRUE(other.runPrinter());
  EXPECT_EQ(other.tc.printer.bytes(), "OTHER\r\n\f");
}

TEST(ReportPrinter, MainMenuKeyPRunsTheScreenAndReturns) {
  TestDir dir;
  installSales(customers({"ALPHA"}), {reportLine("F", "1", "1", "", "Y")});
  TestConsole tc;
  tc.terminal.type("C").type("P");
  chooseWeekly(tc.terminal);
  toPrinter(tc.terminal);
  tc.terminal.idle(1).enter();  // the run's look at the keyboard, then the closing pause
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.printer.bytes(), "ALPHA \r\n\f");
  EXPECT_EQ(tc.textAt(2, centerColumn(20), 20), "TOLVANE FILE CABINET");
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
}
