// TOLVFILE --import: CSV rows appended to a database's data file, all of them or none.
#include <cstdio>
#include <optional>

#include "console/services.h"
#include "filecab/database_files.h"
#include "filecab/database_transfer.h"
#include "filecab/transfer_layout.h"
#include "storage/files.h"
#include "transfer/csv_import.h"

namespace {

constexpr int LOC_IMPORT_WRITE = 2501;
constexpr int LOC_IMPORT_LOCK = 2502;

using ImportedRow = std::vector<std::string>;  // one stored value per field of the layout

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The stored form of one value for its field, or nothing (with the problem added). A value is
// taken as the record form would store it: whatever its field's mask lets through, as typed;
// besides, a signed figure with blanks before it, and a date written YYYY-MM-DD.
std::optional<std::string> checkedValue(const TransferField& field, const std::string& cell, long line,
                                        ImportProblems& problems) {
  std::string column = "column \"" + field.heading + "\"";
  std::optional<std::string> value = importedValue(cell, field.def.lengthValue(), column, line, problems);
  char type = field.def.type[0];
  if (!value || (type != 'N' && type != 'D')) return value;
  std::string where = column + ": \"" + cell + "\" ";
  if (type == 'N') {
    // A sign begins an adjustment on the form, which stores the sum: a signed figure is taken
    // as the sum is written.
    bool signed_ = !value->empty() && ((*value)[0] == '+' || (*value)[0] == '-');
    if (!signed_ && numericMaskAllows(*value)) return value;
    std::string figure = trimLeft(*value);
    if (isStoredNumber(figure)) return figure;
    problems.add(line, where + "is not a number (a sign or a letter, then digits, \"-\", \".\" and \"/\")");
    return std::nullopt;
  }
  if (dateMaskAllows(*value)) return value;
  std::string figure = trimLeft(*value);
  std::optional<std::string> date = dateMaskAllows(figure) ? figure : storedDate(figure);
  if (!date) problems.add(line, where + "is not a date (MM-DD-YYYY or YYYY-MM-DD)");
  return date;
}

std::optional<ImportedRow> checkedRow(const std::vector<TransferField>& fields, const CsvImportRow& row,
                                      ImportProblems& problems) {
  ImportedRow values(fields.size());
  bool ok = true;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::optional<std::string> value = checkedValue(fields[i], row.values[i], row.line, problems);
    if (value) values[i] = *value;
    ok = ok && value.has_value();
  }
  if (!ok) return std::nullopt;
  return values;
}

// Writes the data file anew: its records as they are, then the imported ones.
void appendRows(FileCabState& state, const std::vector<TransferField>& fields,
                const std::vector<ImportedRow>& rows) {
  std::string dataName = dataFileName(state.currentDatabase);
  openLayout(state);
  openData(state);
  requireWholeRecords(state.dataFile);
  std::string records;
  for (const ImportedRow& row : rows) {
    state.recordBuffer.assign(static_cast<size_t>(state.recordLength), ' ');
    for (size_t i = 0; i < fields.size(); ++i) setFieldText(state, fields[i].number, row[i]);
    records += state.recordBuffer;
  }
  state.closeAllFiles();
  appendRecordsAtomically(dataName, records, LOC_IMPORT_WRITE);
}

}  // namespace

void importDatabaseCsv(FileCabState& state, std::string_view csv, ImportProblems& problems, char separator) {
  // The lock of the screens' database choice, taken before the layout is read: the rows are
  // checked against that layout, which a C or X of another program must not change meanwhile.
  lockForImport(state.databaseLock, dataFileName(state.currentDatabase), state.currentDatabase,
                LOC_IMPORT_LOCK);
  std::vector<TransferField> fields = openTransferLayout(state);
  state.closeAllFiles();
  std::vector<std::vector<std::string>> names;
  for (const TransferField& field : fields) names.push_back({field.storedHeading});
  std::vector<ImportedRow> rows;
  for (const CsvImportRow& row : readCsvImport(csv, names, problems, separator)) {
    std::optional<ImportedRow> values = checkedRow(fields, row, problems);
    if (values) rows.push_back(std::move(*values));
  }
  if (!problems.empty()) return;
  appendRows(state, fields, rows);
  problems.setSummary(importSummary(dataFileName(state.currentDatabase),
                                    countOf(static_cast<long>(rows.size()), "record", "records") + " added", problems));
}

bool numericMaskAllows(std::string_view text) {
  return text.size() <= 1 || text.substr(1).find_first_not_of("0123456789-./") == std::string_view::npos;
}

bool dateMaskAllows(std::string_view text) {
  constexpr std::string_view DATE_MASK = "99-99-9999";
  if (text.size() > DATE_MASK.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool literal = DATE_MASK[i] != '9';
    if (literal ? text[i] != DATE_MASK[i] : !isDigit(text[i]) && text[i] != '-' && text[i] != '.' && text[i] != '/') {
      return false;
    }
  }
  return true;
}

bool isStoredNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  bool digit = false;
  for (char c : text) {
    if (!isDigit(c) && c != '-' && c != '.' && c != '/') return false;
    digit = digit || isDigit(c);
  }
  return digit;
}

std::optional<std::string> storedDate(std::string_view text) {
  auto number = [&](size_t from, size_t count) -> int {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (!isDigit(text[i])) return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text.size() != 10) return std::nullopt;
  int month, day, year;
  if (text[2] == '-' && text[5] == '-') {
    month = number(0, 2), day = number(3, 2), year = number(6, 4);
  } else if (text[4] == '-' && text[7] == '-') {
    year = number(0, 4), month = number(5, 2), day = number(8, 2);
  } else {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > DAYS[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  char stored[32];
  std::snprintf(stored, sizeof stored, "%02d-%02d-%04d", month, day, year);
  return std::string(stored);
}
