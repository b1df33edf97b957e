#include "filecab/maintenance_choice.h"

#include <algorithm>

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"
#include "filecab/field_def.h"
#include "storage/files.h"

int LayoutLengths::keyColumn(int k) const {
  int column = 1;
  for (int i = 1; i < k && i <= fieldCount(); ++i) column += fieldLengths[i - 1];
  return column;
}

LayoutLengths readLayoutLengths(FileCabState& state) {
  LayoutLengths layout;
  // A database that was never laid out has no layout file; opening it would leave an empty
  // one behind for a database the screen refuses anyway.
  if (!fileExists(layoutFileName(state.currentDatabase))) return layout;
  openLayout(state);
  for (int k = 1; k <= state.fieldCount; ++k) {
    int length = std::max(readFieldDef(state, k).lengthValue(), 0);
    layout.fieldLengths.push_back(length);
    layout.recordLength += length;
  }
  state.layoutFile.close();
  return layout;
}

DatabaseChoiceStyle sortOrExpandChoiceStyle(const std::string& title) {
  return DatabaseChoiceStyle{title, "*.KV1", true, false, {}};
}

DatabaseChoiceStyle zapChoiceStyle(const std::string& title) {
  return DatabaseChoiceStyle{title, "*.KV2", false, true, {}};
}

std::optional<LayoutLengths> chooseLaidOutDatabase(Console& con, FileCabState& state,
                                                   const DatabaseChoiceStyle& style) {
  // A database without a layout is refused before its lock file is made; the layout is read
  // again once the lock is held.
  DatabaseChoiceStyle laidOut = style;
  laidOut.usable = [](FileCabState& s) { return !readLayoutLengths(s).isEmpty(); };
  for (;;) {
    DatabaseChoice choice = chooseDatabase(con, state, laidOut);
    if (choice == DatabaseChoice::Exit) return std::nullopt;
    if (choice == DatabaseChoice::BadName) continue;  // chooseDatabase has beeped
    if (choice == DatabaseChoice::Unusable) {
      con.beep();
      continue;
    }
    LayoutLengths layout = readLayoutLengths(state);
    if (!layout.isEmpty()) return layout;
    con.beep();
  }
}

NumberAnswer askWholeNumber(Console& con, std::string_view prompt, std::string_view mask,
                            std::string_view initial, long lowest, long highest, long& number) {
  for (;;) {
    con.screen().newLine();
    con.screen().newLine();
    centerText(con, con.row(), prompt);
    FieldResult answer = editField(con, mask, initial);
    if (answer.exitKey == ExitKey::Exit) return NumberAnswer::Exit;
    if (answer.exitKey == ExitKey::Back) return NumberAnswer::Back;
    if (answer.exitKey == ExitKey::Accept) {
      std::optional<long> typed = wholeNumberOf(answer.text);
      if (typed && *typed >= lowest && *typed <= highest) {
        number = *typed;
        return NumberAnswer::Chosen;
      }
    }
    con.beep();
  }
}
