// Scripted sessions of the "REPORT DEFINITION SYSTEM" screen: the database and report names,
// the line editor's steps and function keys, inserting and deleting lines, and the report
// file byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "console/screen_routines.h"
#include "filecab/app.h"
#include "sessions/report_test_support.h"
#include "storage/files.h"
#include "support/disk_space.h"

namespace {

const std::string COLUMN_HEADS = "LINE/TYPE          FIELD#    TAB# LF";
const std::string TYPE_HINT_1 = "H-HEADING F-FIELD T-TEXT C-CALCULATED P-PAGE FEED";
const std::string TYPE_HINT_2 = "D-DATE/TIME STAMP A-ADD LINE Z-ZAP LINE M-MATH TOTALS E-END TEXT";

// Where each input of the editor waits: row 14 (type, field, tab, line feed) and row 16 (text).
const std::pair<int, int> AT_TYPE{14, 7};
const std::pair<int, int> AT_FIELD{14, 20};
const std::pair<int, int> AT_TEXT{16, 1};
const std::pair<int, int> AT_TAB{14, 30};
const std::pair<int, int> AT_LINE_FEED{14, 35};

// A row holding only the text, centred as the screens centre it.
std::string centred(const std::string& text) {
  return std::string(static_cast<size_t>(centerColumn(static_cast<int>(text.size())) - 1), ' ') +
         text;
}

// Row 14 of the editor showing line n: the number and type, then the field number at column 20,
// the tab at 30, the line feed at 35 and the heading at 50.
std::string editorRow(int n, const std::string& type, const std::string& field = "",
                      const std::string& tab = "", const std::string& lineFeed = "",
                      const std::string& heading = "") {
  std::string number = std::to_string(n);
  return rowOf({{6 - static_cast<int>(number.size()), number},
                {7, type},
                {20, field},
                {30, tab},
                {35, lineFeed},
                {50, heading}});
}

std::string numberedLine(int n) {
  return reportLine("T", "", "", "LINE " + std::to_string(n), "Y");
}

std::string numberedLines(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += numberedLine(n);
  return bytes;
}

// The SALES database and, when given, the bytes of the report file WEEKLY.KV3.
void installSales(const std::string* report = nullptr) {
  writeFileBytes("SALES.KV1", SALES_LAYOUT);
  if (report) writeFileBytes("WEEKLY.KV3", *report);
}

// The database and report prompts answered: SALES, then WEEKLY.
void chooseSalesReport(ScriptedTerminal& keys) {
  keys.type("SALES").enter().type("WEEKLY").enter();
}

}  // namespace

TEST(ReportDefinition, StoredLinesByteForByte) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // the report file before, none: a new report
    std::function<void(ScriptedTerminal&)> keys;
    std::string after;
    int beeps = 0;
  };
  const std::string longDigits(60, '1');
  const std::vector<Case> cases = {
      {"a text line: ENTER keeps the blank tab, Y feeds a line", std::nullopt,
       [](ScriptedTerminal& k) { k.type("T").type("SALES REPORT").enter().enter().type("Y"); },
       reportLine("T", "", "", "SALES REPORT", "Y")},
      {"a page feed is stored at once", std::nullopt, [](ScriptedTerminal& k) { k.type("P"); },
       "P" + std::string(79, ' ')},
      {"a calculated line in its normal form", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("C")
             .type("3")
             .enter()
             .type("#,###.## F3 - F9 + 6")
             .enter()
             .type("40")
             .enter()
             .type("N");
       },
       reportLine("C", "3", "40", "#,###.##+F3-F9+6=", "N")},
      {"a sign after the format is kept", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("C").type("3").enter().type("#,###.##-F2").enter().enter().type("Y");
       },
       reportLine("C", "3", "", "#,###.##-F2=", "Y")},
      {"an operator that is no sign gets a plus", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("C").type("3").enter().type("#,###.##*F2/F3").enter().enter().type("Y");
       },
       reportLine("C", "3", "", "#,###.##+*F2/F3=", "Y")},
      {"a math format", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("M").type("3").enter().type("#,###.##").enter().enter().type("Y");
       },
       reportLine("M", "3", "", "#,###.##+=", "Y")},
      {"a normal form of exactly 70 characters is taken", std::nullopt,
       [&](ScriptedTerminal& k) {
         k.type("C").type("3").enter().type("#,###.##" + longDigits).enter().enter().type("N");
       },
       reportLine("C", "3", "", "#,###.##+" + longDigits + "=", "N")},
      {"a text whose normal form passes 70 characters is refused", std::nullopt,
       [&](ScriptedTerminal& k) {
         k.type("C").type("3").enter().type("#,###.##1" + longDigits).enter();
         k.type("#,###.##").enter().enter().type("N");
       },
       reportLine("C", "3", "", "#,###.##+=", "N"), 1},
      {"F6 in the text step stores the values that stood before it", std::nullopt,
       [](ScriptedTerminal& k) { k.type("C").type("3").enter().type("#,###").fkey(6); },
       reportLine("C", "3", "", "", "")},
      {"F6 at the type step stores the working values: a page feed shown empty becomes blanks",
       "P" + std::string(79, ' '), [](ScriptedTerminal& k) { k.fkey(6); }, EMPTY_REPORT_LINE},
      {"ENTER keeps what a stored line holds", numberedLine(1),
       [](ScriptedTerminal& k) { k.enter().enter().type("12").enter().enter(); },
       reportLine("T", "", "12", "LINE 1", "Y")},
      {"a field number outside the layout is refused", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("F").type("6").enter().type("0").enter().type("X").enter().type("2").enter();
         k.enter().type("Y");
       },
       reportLine("F", "2", "", "", "Y"), 3},
      {"a negative tab and a line feed other than Y or N are refused", std::nullopt,
       [](ScriptedTerminal& k) {
         k.type("D").type("-1").enter().type("5").enter().type("Q").type("Y");
       },
       reportLine("D", "", "5", "", "Y"), 2},
      {"a letter that is no type is refused", std::nullopt,
       [](ScriptedTerminal& k) { k.type("X").type("L").type("7").enter().type("N"); },
       reportLine("L", "", "7", "", "N"), 1},
      {"inserting at line 3 of 5", numberedLines(5),
       [](ScriptedTerminal& k) { k.fkey(5).fkey(5).type("A").type("Y"); },
       numberedLine(1) + numberedLine(2) + EMPTY_REPORT_LINE + numberedLine(3) + numberedLine(4) +
           numberedLine(5)},
      {"inserting after the last line appends an empty one", numberedLines(2),
       [](ScriptedTerminal& k) { k.fkey(5).fkey(5).type("A").type("Y"); },
       numberedLines(2) + EMPTY_REPORT_LINE},
      {"deleting line 3 of 5 keeps five records", numberedLines(5),
       [](ScriptedTerminal& k) { k.fkey(5).fkey(5).type("Z").type("Y"); },
       numberedLine(1) + numberedLine(2) + numberedLine(4) + numberedLine(5) + EMPTY_REPORT_LINE},
      {"deleting after the last line changes nothing", numberedLines(5),
       [](ScriptedTerminal& k) {
         for (int i = 0; i < 5; ++i) k.fkey(5);
         k.type("Z").type("Y");
       },
       numberedLines(5)},
      {"any answer but Y, and F2, insert and delete nothing", numberedLines(5),
       [](ScriptedTerminal& k) {
         k.type("A").type("N").type("A").fkey(2).type("Z").enter().type("Z").fkey(6).type("N");
       },
       numberedLines(5), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales(c.before ? &*c.before : nullptr);
    chooseSalesReport(s.keys());
    c.keys(s.keys());
    EXPECT_TRUE(s.runDefinitions());
    EXPECT_EQ(readFileBytes("WEEKLY.KV3"), c.after);
    EXPECT_EQ(s.tc.terminal.takeBeeps(), c.beeps);
    EXPECT_FALSE(fileExists("WEEKLY.KV3.TMP"));
  }
}

TEST(ReportDefinition, NewReportShowsBlanksAndTheNextLineAfterStoring) {
  ReportSession s;
  installSales();
  chooseSalesReport(s.keys());
  EXPECT_TRUE(s.runDefinitions());
  EXPECT_EQ(s.tc.textAt(2, centerColumn(24), 24), "REPORT DEFINITION SYSTEM");
  EXPECT_EQ(s.tc.row(12), COLUMN_HEADS);
  EXPECT_EQ(s.tc.row(14), "    1");
  EXPECT_EQ(s.tc.row(16), "");
  EXPECT_EQ(s.tc.row(21), centred(TYPE_HINT_1));
  EXPECT_EQ(s.tc.row(22), centred(TYPE_HINT_2));
  EXPECT_EQ(s.cursor(), AT_TYPE);
  EXPECT_TRUE(fileExists("WEEKLY.KV3"));
  EXPECT_EQ(readFileBytes("WEEKLY.KV3"), "");

  ReportSession stored;
  installSales();
  chooseSalesReport(stored.keys());
  stored.keys().type("T").type("SALES REPORT").enter().enter().type("Y");
  EXPECT_TRUE(stored.runDefinitions());
  EXPECT_EQ(stored.tc.row(14), "    2");
  EXPECT_EQ(stored.tc.row(16), "");
  EXPECT_EQ(stored.tc.row(19), centred("Item stored."));
  EXPECT_EQ(stored.state.lineCount, 1);
  EXPECT_EQ(stored.cursor(), AT_TYPE);
}

TEST(ReportDefinition, StoredLineIsShownWithItsFieldHeading) {
  const std::string report = reportLine("F", "2", "12", "", "Y") +
                             reportLine("C", "9", "40", "#,###.##+F9=", "N") +
                             reportLine("M", "3", "", "#,###.##+=", "Y");
  ReportSession s;
  installSales(&report);
  chooseSalesReport(s.keys());
  EXPECT_TRUE(s.runDefinitions());
  EXPECT_EQ(s.tc.row(14), editorRow(1, "F", "2", "12", "Y", "REGION"));

  // A field number that is not one of the layout (a stale one, or a definition used with
  // another database) shows blank heading, without an error.
  ReportSession stale;
  installSales(&report);
  chooseSalesReport(stale.keys());
  stale.keys().fkey(5);
  EXPECT_TRUE(stale.runDefinitions());
  EXPECT_EQ(stale.tc.row(14), editorRow(2, "C", "9", "40", "N"));
  EXPECT_EQ(stale.tc.row(16), "#,###.##+F9=");
  EXPECT_EQ(stale.tc.terminal.takeBeeps(), 0);

  // A typed field number shows its heading at once.
  ReportSession typed;
  installSales(&report);
  chooseSalesReport(typed.keys());
  typed.keys().fkey(5).fkey(5).enter().type("5").enter();
  EXPECT_TRUE(typed.runDefinitions());
  EXPECT_EQ(typed.tc.textAt(14, 50, 20), "SOLD                ");
  EXPECT_EQ(typed.cursor(), AT_TEXT);
}

TEST(ReportDefinition, SkipAndBackStopAtTheEnds) {
  const std::string report = numberedLines(2);
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;
    std::string row14;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"F2 on line 1 beeps", [](ScriptedTerminal& k) { k.fkey(2); }, editorRow(1, "T", "", "", "Y"),
       1},
      {"F5 moves over stored lines", [](ScriptedTerminal& k) { k.fkey(5).fkey(5); }, "    3", 0},
      {"F5 on the line after the last beeps",
       [](ScriptedTerminal& k) { k.fkey(5).fkey(5).fkey(5); }, "    3", 1},
      {"F2 goes back a line", [](ScriptedTerminal& k) { k.fkey(5).fkey(5).fkey(2); },
       editorRow(2, "T", "", "", "Y"), 0},
      {"F5 from a later step moves on without storing",
       [](ScriptedTerminal& k) { k.type("F").type("3").enter().fkey(5); },
       editorRow(2, "T", "", "", "Y"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales(&report);
    chooseSalesReport(s.keys());
    c.keys(s.keys());
    EXPECT_TRUE(s.runDefinitions());
    EXPECT_EQ(s.tc.row(14), c.row14);
    EXPECT_EQ(s.tc.terminal.takeBeeps(), c.beeps);
    EXPECT_EQ(s.cursor(), AT_TYPE);
    EXPECT_EQ(readFileBytes("WEEKLY.KV3"), report);
  }
}

TEST(ReportDefinition, BackFromEveryStep) {
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;  // F2 follows them
    std::pair<int, int> backAt;
  };
  const std::vector<Case> cases = {
      {"field to type", [](ScriptedTerminal& k) { k.type("F"); }, AT_TYPE},
      {"tab of F to field", [](ScriptedTerminal& k) { k.type("F").type("2").enter(); }, AT_FIELD},
      {"text of T to type", [](ScriptedTerminal& k) { k.type("T"); }, AT_TYPE},
      {"text of C to field", [](ScriptedTerminal& k) { k.type("C").type("3").enter(); }, AT_FIELD},
      {"text of M to field", [](ScriptedTerminal& k) { k.type("M").type("3").enter(); }, AT_FIELD},
      {"tab of T to text", [](ScriptedTerminal& k) { k.type("T").enter(); }, AT_TEXT},
      {"tab of D to type", [](ScriptedTerminal& k) { k.type("D"); }, AT_TYPE},
      {"tab of L to the tab again", [](ScriptedTerminal& k) { k.type("L"); }, AT_TAB},
      {"line feed to tab", [](ScriptedTerminal& k) { k.type("D").enter(); }, AT_TAB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales();
    chooseSalesReport(s.keys());
    c.keys(s.keys());
    s.keys().fkey(2);
    EXPECT_TRUE(s.runDefinitions());
    EXPECT_EQ(s.cursor(), c.backAt);
    EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
    EXPECT_EQ(readFileBytes("WEEKLY.KV3"), "");
  }
}

TEST(ReportDefinition, PageFeedLineShowsAsAnEmptyLineAndStaysAsItIs) {
  const std::string report = "P" + std::string(79, ' ') + reportLine("P", "", "", "", "Y");
  ReportSession s;
  installSales(&report);
  chooseSalesReport(s.keys());
  EXPECT_TRUE(s.runDefinitions());
  EXPECT_EQ(s.tc.row(14), "    1") << "a blank line feed and a type outside STCLFD";

  ReportSession second;
  installSales(&report);
  chooseSalesReport(second.keys());
  second.keys().fkey(5);
  EXPECT_TRUE(second.runDefinitions());
  EXPECT_EQ(second.tc.row(14), editorRow(2, "P", "", "", "Y")) << "a line feed of Y shows it";
  EXPECT_EQ(readFileBytes("WEEKLY.KV3"), report);
}

TEST(ReportDefinition, HintsOfEachStep) {
  const std::string cHint1 = "Begin with print format.  Precede ALL numbers with a math sign.";
  const std::string cHint2 = "Precede FIELD numbers with an F  (example: #,###.##+F3-F9+6)";
  const std::string cHint3 =
      "In this example, #,###.## is the format, F3 and F9 are fields, 6 is a digit.";
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::vector<Case> cases = {
      {"calculated",
       [](ScriptedTerminal& k) { k.type("C").type("3").enter(); },
       {{15, ""}, {17, ""}, {18, centred(cHint1)}, {19, centred(cHint2)}, {20, centred(cHint3)}}},
      {"math totals",
       [](ScriptedTerminal& k) { k.type("M").type("3").enter(); },
       {{15, centred("Enter the format for the math printout (ie #,###.##).")},
        {18, ""},
        {21,
         centred("Math totals print only at the end of the report and are sums of the fields.")}}},
      {"text",
       [](ScriptedTerminal& k) { k.type("T"); },
       {{15, centred("Enter text information (prints every record)")}}},
      {"heading",
       [](ScriptedTerminal& k) { k.type("H"); },
       {{15, centred("Enter heading information (prints at beginning only)")}}},
      {"end text",
       [](ScriptedTerminal& k) { k.type("E"); },
       {{15, centred("End text prints only at the end of the report.")}}},
      {"the date's tab",
       [](ScriptedTerminal& k) { k.type("D"); },
       {{15, centred("Date stamp prints at first record only.")}}},
      {"the line feed",
       [](ScriptedTerminal& k) { k.type("T").type("X").enter().enter(); },
       {{15, centred("Perform line feed? (Y/N)")}, {16, "X"}}},
      {"the C hint is gone after the text",
       [](ScriptedTerminal& k) { k.type("C").type("3").enter().type("#.#").enter(); },
       {{18, ""}, {19, ""}, {20, ""}}},
      {"stored: the rows below the line are cleared",
       [](ScriptedTerminal& k) { k.type("T").type("X").enter().enter().type("N"); },
       {{15, ""}, {16, ""}, {17, ""}, {19, centred("Item stored.")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales();
    chooseSalesReport(s.keys());
    c.keys(s.keys());
    EXPECT_TRUE(s.runDefinitions());
    for (const auto& [row, text] : c.rows) EXPECT_EQ(s.tc.row(row), text) << "row " << row;
  }
}

TEST(ReportDefinition, NamePrompts) {
  struct Case {
    const char* name;
    std::string currentReport;
    std::function<void(ScriptedTerminal&)> keys;  // after the database name
    int beeps;
    std::string report;  // currentReport afterwards; empty: the editor is not reached
  };
  const std::vector<Case> cases = {
      {"ENTER without a report takes the database's name", "",
       [](ScriptedTerminal& k) { k.enter(); }, 0, "SALES"},
      {"ENTER keeps the current report", "OLD", [](ScriptedTerminal& k) { k.enter(); }, 0, "OLD"},
      {"blanks after a name are not part of it", "",
       [](ScriptedTerminal& k) { k.type("WEEK  ").enter(); }, 0, "WEEK"},
      {"a name with a dot is refused", "", [](ScriptedTerminal& k) { k.type("A.B").enter(); }, 1,
       ""},
      {"a name of blanks only is refused", "", [](ScriptedTerminal& k) { k.type("  ").enter(); }, 1,
       ""},
      {"another function key is refused", "OLD", [](ScriptedTerminal& k) { k.fkey(6); }, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportSession s;
    installSales();
    s.state.currentReport = c.currentReport;
    s.keys().type("SALES").enter();
    c.keys(s.keys());
    EXPECT_TRUE(s.runDefinitions());
    EXPECT_EQ(s.tc.terminal.takeBeeps(), c.beeps);
    bool inEditor = s.tc.row(12) == COLUMN_HEADS;
    EXPECT_EQ(inEditor, !c.report.empty());
    if (inEditor) {
      EXPECT_EQ(s.state.currentReport, c.report);
      EXPECT_TRUE(fileExists(c.report + ".KV3"));
    }
  }
}

TEST(ReportDefinition, NameScreenListsBothKindsOfFilesAndShowsTheDefaultName) {
  ReportSession s;
  installSales();
  writeFileBytes("WEEK.KV3", "");
  s.keys().type("SALES").enter().enter();
  s.keys().fkey(1);  // leaves the editor at once
  // The screen as it stood when the name was taken: stop before the editor clears it.
  ReportSession before;
  installSales();
  writeFileBytes("WEEK.KV3", "");
  before.keys().type("SALES").enter();
  EXPECT_TRUE(before.runDefinitions());
  EXPECT_EQ(before.tc.textAt(2, centerColumn(24), 24), "REPORT DEFINITION SYSTEM");
  EXPECT_EQ(before.tc.row(4), "SALES.KV1");
  EXPECT_EQ(before.tc.row(5), centred("DATABASE NAME (no extension): ") + "SALES");
  EXPECT_EQ(before.tc.row(7), "WEEK.KV3");
  EXPECT_EQ(before.tc.textAt(8, 18, 44), "REPORT NAME (no extension, ENTER for same): ");
  before.state.databaseLock.release();  // the first run is over

  EXPECT_FALSE(s.runDefinitions());
  EXPECT_EQ(s.state.currentReport, "SALES");
  EXPECT_TRUE(fileExists("SALES.KV3"));
}

TEST(ReportDefinition, BackFromTheReportNameStartsTheScreenAgain) {
  ReportSession s;
  installSales();
  writeFileBytes("OTHER.KV1", SALES_LAYOUT);
  s.keys().type("SALES").enter().fkey(2);
  EXPECT_TRUE(s.runDefinitions());
  EXPECT_EQ(s.tc.row(4), "OTHER.KV1       SALES.KV1");
  EXPECT_EQ(s.tc.row(5), centred("DATABASE NAME (no extension): ") + "SALES░░░")
      << "the database is asked for again";
  EXPECT_EQ(s.tc.row(6), "");
  EXPECT_EQ(s.tc.row(7), "") << "the old report prompt is gone";

  ReportSession other;
  installSales();
  writeFileBytes("OTHER.KV1", SALES_LAYOUT);
  other.keys().type("SALES").enter().fkey(2).type("OTHER").enter().type("R1").enter();
  EXPECT_TRUE(other.runDefinitions());
  EXPECT_EQ(other.state.currentDatabase, "OTHER");
  EXPECT_EQ(other.state.currentReport, "R1");
}

TEST(ReportDefinition, ExitAtEveryPromptReturnsToTheMenu) {
  const std::vector<std::function<void(ScriptedTerminal&)>> scripts = {
      [](ScriptedTerminal& k) { k.fkey(1); },
      [](ScriptedTerminal& k) { k.type("SALES").enter().fkey(1); },
      [](ScriptedTerminal& k) {
        chooseSalesReport(k);
        k.type("T").type("X").fkey(1);
      },
      [](ScriptedTerminal& k) {
        chooseSalesReport(k);
        k.type("A").fkey(1);
      },
  };
  for (size_t i = 0; i < scripts.size(); ++i) {
    SCOPED_TRACE(i);
    ReportSession s;
    installSales();
    scripts[i](s.keys());
    EXPECT_FALSE(s.runDefinitions());
    EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
  }
  EXPECT_FALSE(fileExists("SALES.KV3"));
}

TEST(ReportDefinition, DatabaseWithoutALayoutGetsNoLayoutFile) {
  ReportSession s;
  s.keys().type("NEW").enter().enter().type("F").type("1").enter();
  EXPECT_TRUE(s.runDefinitions());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 1) << "there is no field 1";
  EXPECT_FALSE(fileExists("NEW.KV1"));
  EXPECT_TRUE(fileExists("NEW.KV3"));
}

TEST(ReportDefinition, MainMenuKeyROpensTheScreen) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("C").type("R");
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.textAt(2, centerColumn(24), 24), "REPORT DEFINITION SYSTEM");
  EXPECT_EQ(tc.terminal.takeBeeps(), 0);
}

class ReportDefinitionOnAFullDisk : public testing::TestWithParam<DiskFull> {};

// Storing a new line, inserting and deleting on a disk with no room: the error handler reports
// the failure and the report file keeps every byte it had.
TEST_P(ReportDefinitionOnAFullDisk, LeavesTheReportFileAsItWas) {
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;  // in the editor
    bool growsTheFile = true;  // deleting writes a copy of the same size: a size limit lets it be
  };
  const std::vector<Case> cases = {
      {"a new line after the last",
       [](ScriptedTerminal& k) {
         for (int i = 0; i < 51; ++i) k.fkey(5);
         k.type("T").type("NEW").enter().enter().type("Y");
       }},
      {"an inserted line", [](ScriptedTerminal& k) { k.fkey(5).fkey(5).type("A").type("Y"); }},
      {"a deleted line", [](ScriptedTerminal& k) { k.fkey(5).fkey(5).type("Z").type("Y"); },
       false},
  };
  // 51 lines fill 4,080 bytes: one more does not fit in the file's first 4 KiB.
  const std::string report = numberedLines(51);
  for (const Case& c : cases) {
    if (!c.growsTheFile && GetParam() == DiskFull::FileSizeLimit) continue;
    SCOPED_TRACE(c.name);
    TestDir dir;
    DiskSpace disk(GetParam(), dir.path());
    if (!disk.usable()) GTEST_SKIP() << "a small file system cannot be mounted here";
    installSales(&report);
    if (GetParam() == DiskFull::SmallFileSystem) fillWithFiller();
    disk.fillUpTo(report.size());
    TestConsole tc;
    tc.terminal.type("C").type("R");
    chooseSalesReport(tc.terminal);
    c.keys(tc.terminal);
    EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
    disk.release();
    EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
    EXPECT_EQ(tc.terminal.takeBeeps(), 3);
    EXPECT_EQ(readFileBytes("WEEKLY.KV3"), report);
    EXPECT_FALSE(fileExists("WEEKLY.KV3.TMP"));
  }
}

INSTANTIATE_TEST_SUITE_P(Disk, ReportDefinitionOnAFullDisk,
                         testing::Values(DiskFull::FileSizeLimit, DiskFull::SmallFileSystem),
                         diskFullName);
