// Scripted sessions of the file cabinet's start-up and main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/screen_routines.h"
#include "filecab/app.h"
#include "sessions/maintenance_session.h"
#include "support/harness.h"

namespace {

struct BoxCase {
  int boxRow, boxColumn;
  std::string letter, label;
};

const std::vector<BoxCase> BOXES = {
    {5, 3, " C ", " Create data layout "},   {8, 3, " E ", " Enter records "},
    {11, 3, " U ", " Update records "},      {14, 3, " D ", " Delete records "},
    {17, 3, " X ", " eXpand database "},     {5, 40, " R ", " Report definition "},
    {8, 40, " P ", " Print/display reports "}, {11, 40, " Z", " Zap records "},
    {14, 40, " S ", " Sort database "},      {17, 40, " Q ", " Quit "},
};

// Runs the program from its start: the scripted keys are played until they run out.
void runProgram(TestConsole& tc) {
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
}

void expectMainMenu(TestConsole& tc, ColorScheme scheme) {
  const Screen& s = tc.con.screen();
  EXPECT_TRUE(centredOnRow(tc, 2, "TOLVANE FILE CABINET"));
  EXPECT_EQ(s.cell(1, 1).ch, 201);
  EXPECT_EQ(s.cell(3, 80).ch, 188);
  EXPECT_EQ(s.cell(4, 1).ch, 218);
  EXPECT_EQ(s.cell(21, 80).ch, 179);
  EXPECT_EQ(tc.rowBytes(22), std::string(80, '\xB1'));
  EXPECT_EQ(tc.rowBytes(24), std::string(80, '\xB1'));
  EXPECT_EQ(s.cell(1, 1).fg, scheme.screenFg);
  EXPECT_EQ(s.cell(1, 1).bg, scheme.screenBg);
  for (const BoxCase& box : BOXES) {
    SCOPED_TRACE(box.label);
    EXPECT_EQ(s.cell(box.boxRow, box.boxColumn).ch, 201);
    EXPECT_EQ(s.cell(box.boxRow + 2, box.boxColumn + 4).ch, 188);
    int letterCol = box.boxColumn + 1;
    EXPECT_EQ(tc.textAt(box.boxRow + 1, letterCol, static_cast<int>(box.letter.size())), box.letter);
    EXPECT_EQ(s.cell(box.boxRow + 1, letterCol + 1).fg, scheme.screenFg);
    EXPECT_EQ(s.cell(box.boxRow + 1, letterCol + 1).bg, scheme.screenBg);
    int labelCol = box.boxColumn + 6;
    EXPECT_EQ(tc.textAt(box.boxRow + 1, labelCol, static_cast<int>(box.label.size())), box.label);
    EXPECT_EQ(s.cell(box.boxRow + 1, labelCol).fg, scheme.fieldFg);
    EXPECT_EQ(s.cell(box.boxRow + 1, labelCol).bg, scheme.fieldBg);
  }
  EXPECT_TRUE(centredOnRow(tc, 20, "Press ! to print instructions."));
  EXPECT_EQ(s.cell(20, centerColumn(30)).bg, scheme.fieldBg);
  EXPECT_EQ(s.border(), scheme.screenBg);
}

}  // namespace

TEST(MainMenu, ColourSchemeShowsEveryBoxLetterAndLabel) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("C");
  runProgram(tc);
  expectMainMenu(tc, ColorScheme{3, 1, 7, 4});
}

TEST(MainMenu, MonochromeSchemeShowsEveryBoxLetterAndLabel) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("m");
  runProgram(tc);
  expectMainMenu(tc, ColorScheme{7, 0, 0, 7});
}

TEST(MainMenu, UnassignedKeysBeepAndTheNextValidKeyIsDispatched) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("C");
  runProgram(tc);
  tc.terminal.takeBeeps();
  tc.terminal.type("?7").key(Key::extended(SCAN_UP)).key(functionKey(1)).type("Q");
  FileCabState state;
  EXPECT_THROW(runMainMenu(tc.con, state), QuitProgram);
  EXPECT_EQ(tc.terminal.takeBeeps(), 4);
}

TEST(MainMenu, WrongKeyLeavesTheMenuAsItWas) {
  TestDir dir;
  TestConsole plain;
  plain.terminal.type("C");
  runProgram(plain);
  TestConsole tc;
  tc.terminal.type("C").type("?").key(Key::extended(SCAN_DOWN));
  runProgram(tc);
  EXPECT_EQ(tc.terminal.beeps(), 2);
  expectMainMenu(tc, ColorScheme{3, 1, 7, 4});
  // Not a single cell was written after the menu was drawn: the wrong keys caused no redraw.
  EXPECT_EQ(tc.con.screen().version(), plain.con.screen().version());
}

TEST(MainMenu, QuitClearsTheScreenAndEndsTheProgram) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("Cq");
  EXPECT_EQ(runFileCabinet(tc.con), 0);
  EXPECT_EQ(tc.screenText(), std::string(25, '\n'));
  EXPECT_EQ(tc.con.screen().fg(), 7);
  EXPECT_EQ(tc.con.screen().bg(), 0);
  EXPECT_EQ(tc.terminal.leftOnExit(), "");
}

// A SORTER that cannot be started is a failed sort: the program goes on, and only the user's
// Q ends it, leaving nothing behind on the restored terminal.
TEST(MainMenu, SorterThatCannotStartDoesNotEndTheProgram) {
  TestDir dir;
  writeLayout("STAFF", {20, 8});
  FakeProcessRunner sorter;
  sorter.result = ProcessResult{false, -1, "", "No such file or directory"};
  TestConsole tc(fileCabinetStyle(), &sorter);
  tc.terminal.type("C").type("S").type("STAFF").enter().type("1").enter().enter();
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_TRUE(centredOnRow(tc, 2, "TOLVANE FILE CABINET")) << tc.screenText();

  TestConsole quit(fileCabinetStyle(), &sorter);
  quit.terminal.type("C").type("S").type("STAFF").enter().type("1").enter().enter().type("Q");
  EXPECT_EQ(runFileCabinet(quit.con), 0);
  EXPECT_EQ(sorter.calls.size(), 2u);
  EXPECT_EQ(quit.terminal.leftOnExit(), "");
}

TEST(MainMenu, QuitFromTheStartupScreen) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("Q");
  EXPECT_EQ(runFileCabinet(tc.con), 0);
}

TEST(MainMenu, ExclamationPrintsTheInstructionsAndRestarts) {
  TestDir dir;
  writeFileBytes("INSTRUCT.DOC", "Manual\r\n");
  writeFileBytes("CATALOG", "Catalog\r\n");
  TestConsole tc;
  tc.terminal.type("C!P").idle(3);
  runProgram(tc);
  EXPECT_EQ(tc.printer.bytes(), "Manual\r\nCatalog\r\n");
  // Back at the start-up screen, whose scheme is asked again.
  EXPECT_NE(tc.screenText().find("Enter monitor type"), std::string::npos);
  EXPECT_EQ(tc.con.colors.screenBg, 0);
}

TEST(MainMenu, StartupPrintAndStopDuringPrinting) {
  TestDir dir;
  std::string manual;
  for (int i = 1; i <= 50; ++i) manual += "Line " + std::to_string(i) + "\r\n";
  writeFileBytes("INSTRUCT.DOC", manual);
  writeFileBytes("CATALOG", "Catalog\r\n");
  TestConsole tc;
  tc.terminal.type("P").type("P").idle(4).type("S").type("M");
  runProgram(tc);
  EXPECT_EQ(tc.printer.bytes(), "Line 1\r\nLine 2\r\nLine 3\r\nLine 4\r\n");
  expectMainMenu(tc, ColorScheme{7, 0, 0, 7});
}

TEST(MainMenu, MissingCatalogShowsThePrintoutFailure) {
  TestDir dir;
  ::setenv("TOLVANE_DOCS", dir.path().c_str(), 1);
  writeFileBytes("INSTRUCT.DOC", "Manual\r\n");
  TestConsole tc;
  tc.terminal.type("C!P").idle(3);
  runProgram(tc);
  ::unsetenv("TOLVANE_DOCS");
  EXPECT_EQ(tc.row(1), "Something is preventing printout.  Either your printer is not");
}

TEST(MainMenu, ErrorHandlerReportsOnRow25AndWaitsForEnter) {
  TestDir dir;
  // A folder where the layout file should be makes opening it fail.
  ::mkdir("BROKEN.KV1", 0755);
  TestConsole tc;
  tc.terminal.type("C").type("C").type("BROKEN").enter();
  runProgram(tc);
  EXPECT_EQ(tc.row(25).rfind("Dangerous error", 0), 0u) << tc.row(25);
  EXPECT_NE(tc.row(25).find(" in 2201 ."), std::string::npos) << tc.row(25);
  EXPECT_EQ(tc.textAt(24, 29, 24), "Press ENTER to continue.");
  EXPECT_GE(tc.terminal.beeps(), 3);
}

TEST(MainMenu, ErrorHandlerReturnsToAFreshMainMenu) {
  TestDir dir;
  ::mkdir("BROKEN.KV1", 0755);
  TestConsole tc;
  tc.terminal.type("C").type("C").type("BROKEN").enter().enter();
  runProgram(tc);
  expectMainMenu(tc, ColorScheme{3, 1, 7, 4});
}

TEST(MainMenu, CurrentDatabaseIsOfferedInTheNextFunction) {
  TestDir dir;
  TestConsole tc;
  tc.terminal.type("C").type("C").type("STAFF").enter().fkey(1).type("S");
  runProgram(tc);
  EXPECT_NE(tc.screenText().find("DATABASE NAME (no extension): STAFF"), std::string::npos)
      << tc.screenText();
}

TEST(MainMenu, CurrentDatabaseIsForgottenAfterTheRestart) {
  TestDir dir;
  writeFileBytes("INSTRUCT.DOC", "M\r\n");
  writeFileBytes("CATALOG", "C\r\n");
  TestConsole tc;
  tc.terminal.type("C").type("C").type("STAFF").enter().fkey(1);
  tc.terminal.type("!P").idle(10).type("C").type("S");
  runProgram(tc);
  EXPECT_NE(tc.screenText().find("DATABASE NAME (no extension): ░░░░░░░░"), std::string::npos)
      << tc.screenText();
}
