// Scripted sessions of the report generator's entry (mode, report file) and its definition
// editor: the ".RPT" records that the editor writes, byte for byte, its function keys and the
// printout of a definition.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "sessions/card_report_support.h"
#include "storage/file_lock.h"
#include "storage/files.h"

namespace {

const std::string TITLE = "VONDRIK REPORT GENERATION SYSTEM";
const std::string MODE_QUESTION = "C-Create report   P-Print report";
const std::string LEGEND_1 =
    "#-PAGENUM  A-ADD LINE  B-BLANK LINE  C-CALC  D-DATE  F-FULL CARD  H-HEADING";
const std::string FORMULA_HINT = "+ - * /  F#=field (1-9,0=10), or numeric constant";

using Keys = std::function<void(ScriptedTerminal&)>;

// Three report lines that the tests move about.
std::string threeLines() {
  return rpt("H", "", "1", "Y", "ADDRESS LIST") + rpt("NAME:", "N", "5", "Y") +
         rpt("C", "", "40", "N", "+F1*F2");
}

class ReportDefinition : public CardsSession {
 protected:
  // "C", the report name SALES and ENTER: the editor opens on SALES.RPT.
  ScriptedTerminal& openEditor() { return keys().type("C").type("SALES").enter(); }
  bool run() { return runScreen(reportGeneratorScreen); }
  std::string sales() { return readFileBytes("SALES.RPT"); }

  // Runs the report generator from its start on a console of its own, with fresh program state,
  // over the files of the test's directory as they are: the editor opened on SALES.RPT, then
  // the keys. True when the keys ran out inside the screen.
  bool runEditor(const Keys& editorKeys) {
    fresh = std::make_unique<TestConsole>(cardsStyle());
    CardsState freshState;
    fresh->terminal.type("C").type("SALES").enter();
    editorKeys(fresh->terminal);
    return fresh->runUntilScriptEnds([&] { reportGeneratorScreen(fresh->con, freshState); });
  }
  // The field the editor waits in: its row and column.
  std::pair<int, int> cursor() { return {fresh->con.row(), fresh->con.col()}; }

  std::unique_ptr<TestConsole> fresh;
};

}  // namespace

TEST_F(ReportDefinition, ANewReportFileHoldsItsFirstLineBeforeAnythingIsTyped) {
  openEditor();
  ASSERT_TRUE(run());
  EXPECT_EQ(sales(), newLine());
  EXPECT_EQ(state.reportName, "SALES");
  EXPECT_EQ(tc.row(1), "It is best to use a pen and paper to outline the layout of your report");
  EXPECT_EQ(tc.row(4), "the layout of your report.");
  EXPECT_EQ(tc.row(6), "FIELD NAME                     PRINT NAME?  TAB  LINE FEED?");
  EXPECT_EQ(tc.row(15), centred(LEGEND_1));
  EXPECT_EQ(tc.row(16), centred("P-PAGE FEED  R-RECORD#  T-TEXT  Z-ZAP"));
  // The name field is open at (7, 1); the rest of the line shows its values.
  EXPECT_EQ(tc.con.row(), 7);
  EXPECT_EQ(tc.con.col(), 1);
  EXPECT_EQ(tc.textAt(7, 31, 24), "       " + std::string(7, ' ') + "0  " + "      N");
  EXPECT_EQ(tc.textAt(9, 1, 14), "FORMULA/TEXT: ");
}

TEST_F(ReportDefinition, EditorSessionsWriteTheseRecords) {
  struct Case {
    const char* what;
    std::string before;  // SALES.RPT before the session
    Keys keys;           // after the editor has opened
    std::string after;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"T, ENTER on TAB, Y and HELLO save line 1 and open line 2", "",
       [](ScriptedTerminal& t) { t.type("T").enter().enter().type("Y").type("HELLO").enter(); },
       rpt("T", "", "0", "Y", "HELLO") + newLine(), 0},
      {"A on line 1 of 3 moves the lines down and opens a blank line 1", threeLines(),
       [](ScriptedTerminal& t) { t.type("A").enter(); }, newLine() + threeLines(), 0},
      {"Z on line 2 of 4 moves lines 3 and 4 up and blanks line 4",
       threeLines() + rpt("T", "", "0", "Y", "END"),
       [](ScriptedTerminal& t) { t.fkey(5).type("Z").enter(); },
       rpt("H", "", "1", "Y", "ADDRESS LIST") + rpt("C", "", "40", "N", "+F1*F2") +
           rpt("T", "", "0", "Y", "END") + std::string(80, ' '),
       0},
      {"Z on the blank line after the last changes no other line", threeLines(),
       [](ScriptedTerminal& t) { t.fkey(5).fkey(5).fkey(5).type("Z").enter(); },
       threeLines() + newLine(), 0},
      {"B is saved at once with tab 1", "", [](ScriptedTerminal& t) { t.type("B").enter(); },
       rpt("B", "", "1", "N") + newLine(), 0},
      {"P and F too, keeping the line's other values", rpt("T", "Y", "7", "Y", "KEPT"),
       [](ScriptedTerminal& t) { t.type("F").enter().type("P").enter(); },
       rpt("F", "Y", "1", "Y", "KEPT") + rpt("P", "", "1", "N") + newLine(), 0},
      {"NAME: asks PRINT NAME, TAB and LINE FEED but no formula", "",
       [](ScriptedTerminal& t) { t.type("NAME:").enter().type("Y").type("12").enter().type("N"); },
       rpt("NAME:", "Y", "12", "N") + newLine(), 0},
      {"a formula without a leading operator is refused until it has one", "",
       [](ScriptedTerminal& t) {
         t.type("C").enter().enter().type("N").type("F1+F2").enter().type("+F1+F2").enter();
       },
       rpt("C", "", "0", "N", "+F1+F2") + newLine(), 1},
      {"a blank formula is refused for C", "",
       [](ScriptedTerminal& t) { t.type("C").enter().enter().enter().enter().type("-5").enter(); },
       rpt("C", "", "0", "N", "-5") + newLine(), 1},
      {"S is refused as a line feed and then kept with ENTER", "",
       [](ScriptedTerminal& t) { t.type("T").enter().enter().type("S").enter().type("X").enter(); },
       rpt("T", "", "0", "S", "X") + newLine(), 1},
      {"a refused print name is kept the same way", "",
       [](ScriptedTerminal& t) { t.type("NAME:").enter().type("Q").enter().enter().enter(); },
       rpt("NAME:", "Q", "0", "N") + newLine(), 1},
      {"CT occurs within CTH and is asked a formula", "",
       [](ScriptedTerminal& t) {
         t.type("CT").enter().type("N").enter().enter().type("TEXT").enter();
       },
       rpt("CT", "N", "0", "N", "TEXT") + newLine(), 0},
      // The empty name is kept with ENTER and asked every question; the line stays unused.
      {"an empty name is asked a formula too", "",
       [](ScriptedTerminal& t) { t.enter().enter().enter().enter().type("ABC").enter(); },
       rpt("", "", "0", "N", "ABC") + newLine(), 0},
      {"ENTER keeps every stored value", threeLines(),
       [](ScriptedTerminal& t) { t.enter().enter().enter().enter(); }, threeLines(), 0},
      {"F2 in TAB goes back to the name, not to PRINT NAME", "",
       [](ScriptedTerminal& t) {
         t.type("NAME:")
             .enter()
             .type("Y")
             .fkey(2)
             .type("T")
             .enter()
             .enter()
             .enter()
             .type("HI")
             .enter();
       },
       rpt("T", "Y", "0", "N", "HI") + newLine(), 0},
      {"F2 in FORMULA/TEXT goes back to TAB, not to LINE FEED", "",
       [](ScriptedTerminal& t) {
         t.type("T")
             .enter()
             .enter()
             .type("Y")
             .fkey(2)
             .type("5")
             .enter()
             .type("N")
             .type("HI")
             .enter();
       },
       rpt("T", "", "5", "N", "HI") + newLine(), 0},
      {"F2 on the name goes back one line; on line 1 it beeps", threeLines(),
       [](ScriptedTerminal& t) { t.fkey(2).fkey(5).fkey(2).type("B").enter(); },
       rpt("B", "", "1", "Y", "ADDRESS LIST") + rpt("NAME:", "N", "5", "Y") +
           rpt("C", "", "40", "N", "+F1*F2"),
       1},
      {"F5 moves on without writing the line", threeLines(),
       [](ScriptedTerminal& t) { t.type("T").enter().fkey(5).type("R").enter().enter().enter(); },
       threeLines().substr(0, 80) + rpt("R", "N", "5", "Y") + threeLines().substr(160), 0},
      {"F1 loses the line on the screen only", threeLines(),
       [](ScriptedTerminal& t) { t.type("T").enter().type("9").enter().fkey(1); }, threeLines(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir caseDir;
    TestConsole run(cardsStyle());
    CardsState caseState;
    caseState.currentCardFile = "NOTES";
    if (!c.before.empty()) writeFileBytes("SALES.RPT", c.before);
    run.terminal.type("C").type("SALES").enter();
    c.keys(run.terminal);
    run.runUntilScriptEnds([&] { reportGeneratorScreen(run.con, caseState); });
    EXPECT_EQ(readFileBytes("SALES.RPT"), c.after);
    EXPECT_EQ(run.terminal.beeps(), c.beeps);
  }
}

TEST_F(ReportDefinition, SkipGoesOnOnlyWhileThereIsACountedLine) {
  const std::string two = rpt("T", "", "0", "Y", "ONE") + rpt("T", "", "0", "Y", "TWO");
  // F5 on the last counted line opens the blank line after it, written at once.
  writeFileBytes("SALES.RPT", two);
  runEditor([](ScriptedTerminal& t) { t.fkey(5).fkey(5); });
  EXPECT_EQ(fresh->terminal.beeps(), 0);
  EXPECT_EQ(sales(), two + newLine());
  EXPECT_EQ(fresh->textAt(7, 1, 1), " ") << "line 3 is shown";
  EXPECT_EQ(fresh->textAt(7, 45, 1), "0");
  // F5 there beeps and the name is asked again.
  writeFileBytes("SALES.RPT", two);
  runEditor([](ScriptedTerminal& t) { t.fkey(5).fkey(5).fkey(5); });
  EXPECT_EQ(fresh->terminal.beeps(), 1);
  EXPECT_EQ(cursor(), std::make_pair(7, 1));
  // So it does in TAB, LINE FEED and FORMULA/TEXT, each asked again.
  writeFileBytes("SALES.RPT", rpt("T", "", "0", "Y", "ONE"));
  runEditor([](ScriptedTerminal& t) {
    t.fkey(5).type("T").enter().fkey(5).enter().fkey(5).type("Y").fkey(5).type("HI").enter();
  });
  EXPECT_EQ(fresh->terminal.beeps(), 3);
  EXPECT_EQ(sales(), rpt("T", "", "0", "Y", "ONE") + rpt("T", "", "0", "Y", "HI") + newLine());
  // Within the counted lines F5 in those steps goes to the next line without writing this one.
  writeFileBytes("SALES.RPT", two);
  runEditor([](ScriptedTerminal& t) { t.type("H").enter().type("9").enter().fkey(5); });
  EXPECT_EQ(sales(), two);
  EXPECT_EQ(fresh->textAt(9, 15, 3), "TWO") << "line 2 is shown";
}

TEST_F(ReportDefinition, HintsOfTheLineFeedAndFormulaSteps) {
  runEditor([](ScriptedTerminal& t) { t.type("C").enter().enter(); });
  EXPECT_EQ(fresh->row(14), centred("[Y]es or [N]o"));
  EXPECT_EQ(fresh->row(15), "") << "the legend is cleared after the name";
  EXPECT_EQ(cursor(), std::make_pair(7, 54));
  runEditor([](ScriptedTerminal& t) { t.type("C").enter().enter().type("Y"); });
  EXPECT_EQ(fresh->row(14), centred(FORMULA_HINT));
  EXPECT_EQ(cursor(), std::make_pair(9, 15));
  runEditor([](ScriptedTerminal& t) { t.type("C").enter().enter().type("Y").type("+F1").enter(); });
  EXPECT_EQ(fresh->row(14), "");
  EXPECT_EQ(fresh->row(15), centred(LEGEND_1)) << "line 2 asks its name";
  // A text line is asked its text without the hint; the line feed hint stays meanwhile.
  runEditor([](ScriptedTerminal& t) { t.type("T").enter().enter().type("Y"); });
  EXPECT_EQ(fresh->row(14), centred("[Y]es or [N]o"));
  EXPECT_EQ(cursor(), std::make_pair(9, 15));
}

TEST_F(ReportDefinition, F4InAnyStepPrintsTheDefinition) {
  struct Case {
    const char* step;
    Keys keys;
  };
  const std::vector<Case> cases = {
      {"name", [](ScriptedTerminal& t) { t.fkey(4); }},
      {"PRINT NAME", [](ScriptedTerminal& t) { t.type("NAME:").enter().fkey(4); }},
      {"TAB", [](ScriptedTerminal& t) { t.type("T").enter().fkey(4); }},
      {"LINE FEED", [](ScriptedTerminal& t) { t.type("T").enter().enter().fkey(4); }},
      {"FORMULA/TEXT", [](ScriptedTerminal& t) { t.type("T").enter().enter().enter().fkey(4); }},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"Y", "X", "\r"}) {
      SCOPED_TRACE(std::string(c.step) + " / answer " + answer);
      TestDir caseDir;
      TestConsole run(cardsStyle());
      CardsState caseState;
      writeFileBytes("SALES.RPT", threeLines() + rpt("T", "", "0", "S", "TEXT"));
      run.terminal.type("C").type("SALES").enter();
      c.keys(run.terminal);
      run.terminal.type(answer);
      run.runUntilScriptEnds([&] { reportGeneratorScreen(run.con, caseState); });
      EXPECT_EQ(run.row(1), "PRINT FORMAT ROUTINE.");
      EXPECT_EQ(run.row(3), "Do you really wish to print the report format (Y/N)?");
      EXPECT_EQ(run.row(6), "PRINTED!");
      EXPECT_EQ(run.row(24).find("Press ENTER to continue."), 28u);
      expectGoldenPrint("report_format.prn", run.printer.bytes());
      EXPECT_EQ(run.printer.jobs(), 1) << "one print job, ended before PRINTED!";
      // The line being edited is not saved.
      EXPECT_EQ(readFileBytes("SALES.RPT"), threeLines() + rpt("T", "", "0", "S", "TEXT"));
    }
  }
  writeFileBytes("SALES.RPT", threeLines());
  EXPECT_FALSE(runEditor([](ScriptedTerminal& t) { t.fkey(4).type("Y").enter(); }))
      << "ENTER leads back to the main menu";
}

TEST_F(ReportDefinition, TheDefinitionPrintoutCanBeDeclined) {
  for (Keys answer : std::vector<Keys>{[](ScriptedTerminal& t) { t.type("n"); },
                                       [](ScriptedTerminal& t) { t.fkey(1); }}) {
    TestConsole run(cardsStyle());
    CardsState caseState;
    run.terminal.type("C").type("SALES").enter().fkey(4);
    answer(run.terminal);
    EXPECT_FALSE(run.runUntilScriptEnds([&] { reportGeneratorScreen(run.con, caseState); }));
    EXPECT_EQ(run.printer.bytes(), "");
  }
}

TEST_F(ReportDefinition, APrinterFailureReachesTheErrorHandlerWithoutPrinted) {
  writeFileBytes("SALES.RPT", threeLines());
  tc.printer.failAfter(20);
  openEditor().fkey(4).type("Y");
  try {
    run();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.errorNumber(), ERR_DEVICE_FAULT);
  }
  EXPECT_EQ(tc.screenText().find("PRINTED!"), std::string::npos);
}

TEST_F(ReportDefinition, ModeQuestion) {
  keys().type("X").enter().fkey(6).fkey(2);
  run();
  EXPECT_EQ(tc.terminal.takeBeeps(), 4);
  EXPECT_EQ(tc.textAt(2, centerColumn(32), 32), TITLE);
  EXPECT_EQ(tc.textAt(5, centerColumn(32), 32), MODE_QUESTION);
  EXPECT_EQ(tc.textAt(5, centerColumn(32) + 32, 1), "█");
  keys().fkey(1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(listFiles("*").empty());
}

TEST_F(ReportDefinition, ReportNameRules) {
  struct Case {
    const char* what;
    std::string reportName;  // before
    Keys keys;               // at the name prompt
    int beeps;
    std::string after;  // reportName once the editor opened
  };
  const std::vector<Case> cases = {
      {"a dot", "", [](ScriptedTerminal& t) { t.type("A.B").enter().type("AB").enter(); }, 1, "AB"},
      {"a slash", "", [](ScriptedTerminal& t) { t.type("A/B").enter().type("AB").enter(); }, 1,
       "AB"},
      {"blanks only", "", [](ScriptedTerminal& t) { t.type("  ").enter().type("AB").enter(); }, 1,
       "AB"},
      {"blanks after the name are dropped", "", [](ScriptedTerminal& t) { t.type("AB  ").enter(); },
       0, "AB"},
      {"ENTER keeps the last name", "OLD", [](ScriptedTerminal& t) { t.enter(); }, 0, "OLD"},
      {"ENTER without a last name", "", [](ScriptedTerminal& t) { t.enter().type("AB").enter(); },
       1, "AB"},
      {"F5", "OLD", [](ScriptedTerminal& t) { t.fkey(5).enter(); }, 1, "OLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir caseDir;
    TestConsole run(cardsStyle());
    CardsState caseState;
    caseState.reportName = c.reportName;
    run.terminal.type("C");
    c.keys(run.terminal);
    run.runUntilScriptEnds([&] { reportGeneratorScreen(run.con, caseState); });
    EXPECT_EQ(run.terminal.beeps(), c.beeps);
    EXPECT_EQ(caseState.reportName, c.after);
    EXPECT_EQ(listFiles("*.RPT"), std::vector<std::string>{c.after + ".RPT"});
  }
}

TEST_F(ReportDefinition, ADefinitionThatAnotherProgramEditsIsRefused) {
  // Another VONDRIK, on any card file, has SALES open in its editor.
  writeFileBytes("SALES.RPT", threeLines());
  FileLock otherProgram;
  ASSERT_TRUE(otherProgram.tryLock("SALES.RPT", 1));
  keys().type("C").type("SALES").enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(tc.terminal.beeps(), 1);
  EXPECT_EQ(tc.row(24), centred("SALES is in use by another program."));
  EXPECT_NE(tc.row(1).find("SALES.RPT"), std::string::npos) << "still at the name prompt";
  EXPECT_EQ(sales(), threeLines());

  // Once the other program is done, it can be edited.
  otherProgram.release();
  EXPECT_TRUE(runEditor([](ScriptedTerminal& t) { t.type("X"); }));
  EXPECT_EQ(fresh->terminal.beeps(), 0);
  EXPECT_EQ(fresh->textAt(1, 1, 9), "It is bes");
}

TEST_F(ReportDefinition, ListingOfTheReportFiles) {
  writeFileBytes("SALES.RPT", threeLines());
  writeFileBytes("LIST.RPT", "");
  writeFileBytes("NOTES.VDK", "");
  keys().type("P");
  run();
  EXPECT_EQ(tc.row(1).substr(0, 8), "LIST.RPT");
  EXPECT_NE(tc.row(1).find("SALES.RPT"), std::string::npos);
  EXPECT_EQ(tc.row(1).find("NOTES"), std::string::npos);
  EXPECT_EQ(tc.textAt(2, 8, 32), "Enter file name (no extension): ");
  keys().type("P").fkey(1);
  EXPECT_FALSE(run());
}

TEST_F(ReportDefinition, PrintModeWithoutReportFilesSaysToCreateOne) {
  keys().type("P");
  run();
  EXPECT_EQ(tc.row(1), "CREATE REPORT FILE FIRST.");
  EXPECT_EQ(tc.row(24).find("Press ENTER to continue."), 28u);
  keys().type("P").enter();
  EXPECT_FALSE(run()) << "ENTER leads back to the main menu";
  EXPECT_TRUE(listFiles("*").empty());
}
