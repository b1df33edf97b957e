// "PRINT FORMAT ROUTINE.": the report definition on the printer, in condensed print, one line
// per report line with its columns under the heading line.
#include "base/errors.h"
#include "cards/report_file.h"
#include "cards/report_screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {


void printDefinition(Console& con, CardsState& state) {
  Printer& printer = con.printer();
  printer.condensedOn();
  printer.print("FIELD NAME");
  printer.moveToColumn(32);
  printer.printLine("PRINT NAME?  TAB  LF  FORMULA/TEXT");
  for (long i = 1; i <= state.report.reportLineCount; ++i) {
    CardReportLine line = readReportLine(state.report, i);
    printer.print(line.name);
    printer.moveToColumn(37);
    printer.print(line.printName);
    printer.moveToColumn(45);
    printer.print(line.tab);
    printer.moveToColumn(50);
    printer.print(line.lineFeed);
    printer.print("    ");
    printer.printLine(line.formula);
  }
  printer.condensedOff();
  printer.formFeed();
  printer.endJob();
}

}  // namespace

void reportFormatPrintout(Console& con, CardsState& state) {
  con.cls();
  con.locate(1, 1);
  con.printLine("PRINT FORMAT ROUTINE.");
  con.printLine();
  con.printLine("Do you really wish to print the report format (Y/N)?");
  FieldResult answer = editField(con, "X", "");
  if (answer.exitKey == ExitKey::Exit || answer.text == "N") return;
  try {
    printDefinition(con, state);
  } catch (const RuntimeError&) {
    // Whatever reached the printer of this job is dropped with it; the error handler reports.
    con.printer().abandonJob();
    throw;
  }
  con.locate(con.row() + 2, 1);  // below an empty line
  con.print("PRINTED!");
  waitForEnter(con);
}
