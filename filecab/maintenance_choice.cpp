#include "filecab/maintenance_choice.h"

#include <algorithm>
#include <cctype>

#include "console/field_editor.h"
#include "console/files.h"
#include "console/screen_routines.h"
#include "filecab/database_files.h"
#include "filecab/field_def.h"

namespace {

// How many records a rewrite copies between two showings of its progress: often enough to be
// seen going on, seldom enough to cost nothing against the copying.
constexpr long RECORDS_BETWEEN_SHOWS = 2048;

}  // namespace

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
  return DatabaseChoiceStyle{title, "*.KV1", true, false};
}

DatabaseChoiceStyle zapChoiceStyle(const std::string& title) {
  return DatabaseChoiceStyle{title, "*.KV2", false, true};
}

std::optional<LayoutLengths> chooseLaidOutDatabase(Console& con, FileCabState& state,
                                                   const DatabaseChoiceStyle& style) {
  for (;;) {
    DatabaseChoice choice = chooseDatabase(con, state, style);
    if (choice == DatabaseChoice::Exit) return std::nullopt;
    if (choice == DatabaseChoice::BadName) continue;  // chooseDatabase has beeped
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

std::optional<long> wholeNumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Nine digits at most, so the value always fits.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

long rewriteDataFile(Console& con, FileCabState& state, const DataFileRewrite& rewrite) {
  std::string dataFile = dataFileName(state.currentDatabase);
  state.dataFile.open(dataFile, rewrite.oldLength, rewrite.location);
  AtomicFileWriter writer(rewrite.workFile, dataFile, rewrite.location);
  // An incomplete record at the end (the file and the layout disagree on the record length)
  // is copied too, padded with blanks: the rewrite never drops bytes of the file.
  long records = state.dataFile.recordCount() + (state.dataFile.hasIncompleteRecord() ? 1 : 0);
  long written = 0;
  std::string newRecord;
  for (long i = 1; i <= records; ++i) {
    if (rewrite.showProgress) rewrite.showProgress(i);
    // Nothing else shows the screen until the copy is over; a long one would look hung.
    if ((i - 1) % RECORDS_BETWEEN_SHOWS == 0) con.show();
    std::string record = state.dataFile.read(i);
    if (rewrite.keepRecord && !rewrite.keepRecord(record)) continue;
    newRecord.assign(record, 0, std::min(record.size(), static_cast<size_t>(rewrite.newLength)));
    newRecord.resize(static_cast<size_t>(rewrite.newLength), ' ');
    writer.write(newRecord);
    ++written;
  }
  state.dataFile.close();
  writer.commit();
  return written;
}
