// "VONDRIK REPORT GENERATION SYSTEM" (main-menu key R): the choice of mode, C to create or
// change a report definition and P to print one, and of the report definition file.
#include "cards/report_screens.h"
#include "cards/screens.h"
#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "storage/files.h"

namespace {

constexpr const char* TITLE = "VONDRIK REPORT GENERATION SYSTEM";
constexpr const char* NAME_PROMPT = "Enter file name (no extension): ";
constexpr int LOC_LOCK_REPORT = 4403;

// Asks for C or P until one is given; nothing when F1 leaves for the main menu.
std::optional<char> chooseMode(Console& con) {
  for (;;) {
    drawScreenHead(con, TITLE);
    centerText(con, 5, "C-Create report   P-Print report");
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Exit) return std::nullopt;
    if (answer.exitKey == ExitKey::Accept && (answer.text == "C" || answer.text == "P")) {
      return answer.text[0];
    }
    con.beep();
  }
}

// Lists the report files and reads the report name into reportName. False when the user
// leaves for the main menu, or when there is no report to print. A definition to be edited is
// locked first: while another program edits it, the name is asked again.
bool chooseReportFile(Console& con, CardsState& state, char mode) {
  con.cls();
  con.locate(1, 1);
  showDirectory(con, "*.RPT");
  if (mode == 'P' && listFiles("*.RPT").empty()) {
    con.print("CREATE REPORT FILE FIRST.");
    waitForEnter(con);
    return false;
  }
  int promptRow = con.row();
  for (;;) {
    labelAt(con, promptRow, NAME_PROMPT);
    FieldResult answer = editField(con, "XXXXXXXX", state.reportName);
    if (answer.exitKey == ExitKey::Exit) return false;
    std::optional<std::string> name;
    if (answer.exitKey == ExitKey::Empty && !state.reportName.empty()) name = state.reportName;
    if (answer.exitKey == ExitKey::Accept) name = typedFileName(answer.text);
    if (!name) {
      con.beep();
      continue;
    }
    if (mode == 'C' &&
        !lockForScreen(con, state.reportLock, reportPath(*name), *name, LOC_LOCK_REPORT)) {
      continue;
    }
    state.reportName = *name;
    return true;
  }
}

}  // namespace

void reportGeneratorScreen(Console& con, CardsState& state) {
  std::optional<char> mode = chooseMode(con);
  if (!mode) return;
  for (;;) {
    if (!chooseReportFile(con, state, *mode)) return;
    if (*mode == 'C') {
      reportDefinitionScreen(con, state);
      return;
    }
    // A report named that does not exist brings the listing and the name prompt back.
    if (reportPrintScreen(con, state) == PrintRunEnd::Done) return;
  }
}
