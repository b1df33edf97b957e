#include "filecab/report_choice.h"

#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/maintenance_choice.h"
#include "filecab/report_file.h"
#include "storage/files.h"

namespace {

constexpr const char* REPORT_PROMPT = "REPORT NAME (no extension, ENTER for same): ";
constexpr const char* NAME_MASK = "XXXXXXXX";
constexpr int DEFAULT_NAME_COLUMN = 40;
constexpr int LOC_LOCK_REPORT = 2503;

enum class NameAnswer { Chosen, Exit, Back };

// True when the database chosen may be used: always for the definitions; for printing, it
// must have a layout.
bool chooseTheDatabase(Console& con, FileCabState& state, const ReportChoiceStyle& style) {
  DatabaseChoiceStyle database{style.title, "*.KV1", true, true, {}};
  if (style.needsExistingFiles) return chooseLaidOutDatabase(con, state, database).has_value();
  return chooseDatabase(con, state, database) == DatabaseChoice::Chosen;
}

// Two empty lines, the report files and the prompt; a refused answer beeps and lists the
// report files again further down.
NameAnswer askReportName(Console& con, FileCabState& state, const ReportChoiceStyle& style) {
  for (;;) {
    con.screen().newLine();
    con.screen().newLine();
    showDirectory(con, "*.KV3");
    centerText(con, con.row(), REPORT_PROMPT);
    FieldResult answer = editField(con, NAME_MASK, state.currentReport);
    if (answer.exitKey == ExitKey::Exit) return NameAnswer::Exit;
    if (answer.exitKey == ExitKey::Back) return NameAnswer::Back;
    if (answer.exitKey == ExitKey::Accept) {
      // As with database names, blanks after a name are not part of it.
      std::string name = trimRight(answer.text);
      if (name.empty()) {
        con.beep();
        continue;
      }
      state.currentReport = name;
    } else if (answer.exitKey != ExitKey::Empty) {
      con.beep();
      continue;
    } else if (state.currentReport.empty()) {
      state.currentReport = state.currentDatabase;
      con.printAt(style.defaultNameRow, DEFAULT_NAME_COLUMN, state.currentReport);
    }
    bool usable = isPlainFileStem(state.currentReport) &&
                  (!style.needsExistingFiles || fileExists(reportFileName(state.currentReport)));
    if (!usable) {
      con.beep();
      continue;
    }
    // A report belongs to no database, so the database's lock does not keep a program on
    // another database off it.
    if (style.locksReport &&
        !lockForScreen(con, state.reportLock, reportFileName(state.currentReport),
                       state.currentReport, LOC_LOCK_REPORT)) {
      continue;
    }
    return NameAnswer::Chosen;
  }
}

// The screen as the database prompt leaves it, with the current database taken.
void drawChosenDatabase(Console& con, const FileCabState& state, const ReportChoiceStyle& style) {
  drawScreenHead(con, style.title);
  con.locate(4, 1);
  showDirectory(con, "*.KV1");
  centerText(con, con.row(), DATABASE_PROMPT);
  con.print(state.currentDatabase);
}

}  // namespace

ReportChoice chooseDatabaseAndReport(Console& con, FileCabState& state,
                                     const ReportChoiceStyle& style, ReportChoiceStart start) {
  for (;;) {
    if (start == ReportChoiceStart::ReportName) {
      drawChosenDatabase(con, state, style);
      start = ReportChoiceStart::Database;
    } else if (!chooseTheDatabase(con, state, style)) {
      return ReportChoice::Exit;
    }
    NameAnswer answer = askReportName(con, state, style);
    if (answer == NameAnswer::Exit) return ReportChoice::Exit;
    if (answer == NameAnswer::Chosen) return ReportChoice::Chosen;
  }
}
