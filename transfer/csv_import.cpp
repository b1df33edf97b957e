#include "transfer/csv_import.h"

#include <optional>

#include "base/cp437.h"
#include "base/text_routines.h"
#include "transfer/csv.h"

namespace {

// A line with nothing on it; "" alone is a row of one empty value (a blank record of a
// one-field database).
bool isBlankLine(const CsvRow& row) { return row.emptyLine; }

bool answersTo(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

// The first name of each field, quoted: "NAME", "AMOUNT", "HIRED".
std::string headingList(const std::vector<std::vector<std::string>>& fieldNames) {
  std::string list;
  for (const std::vector<std::string>& names : fieldNames) {
    if (!list.empty()) list += ", ";
    list += "\"" + cp437ToUtf8(names.front()) + "\"";
  }
  return list;
}

// The field of each header column, or nothing when a column names no free field.
std::optional<std::vector<size_t>> matchHeader(const std::vector<std::vector<std::string>>& fieldNames,
                                               const CsvRow& header, ImportProblems& problems) {
  std::vector<bool> taken(fieldNames.size(), false);
  std::vector<size_t> columns;
  bool unknown = false;
  for (const std::string& cell : header.fields) {
    std::string name = toCapitals(trimLeft(trimRight(utf8ToCp437(cell).bytes)));
    bool known = false;
    size_t found = fieldNames.size();
    for (size_t i = 0; i < fieldNames.size() && found == fieldNames.size(); ++i) {
      if (!answersTo(fieldNames[i], name)) continue;
      known = true;
      if (!taken[i]) found = i;
    }
    if (found == fieldNames.size()) {
      problems.add(header.line, known ? "column \"" + cell + "\" appears more often than the file has it"
                                      : "unknown column \"" + cell + "\"");
      unknown = unknown || !known;
      continue;
    }
    taken[found] = true;
    columns.push_back(found);
  }
  if (unknown) problems.add(header.line, "the columns can be " + headingList(fieldNames));
  if (columns.size() != header.fields.size()) return std::nullopt;
  return columns;
}

}  // namespace

std::vector<CsvImportRow> readCsvImport(std::string_view text,
                                        const std::vector<std::vector<std::string>>& fieldNames,
                                        ImportProblems& problems, char separator) {
  CsvTable table = readCsv(text, separator ? separator : csvSeparatorOf(text));
  std::optional<std::vector<size_t>> columns;
  std::vector<CsvImportRow> rows;
  for (const CsvRow& row : table.rows) {
    if (isBlankLine(row)) continue;
    if (!columns) {
      columns = matchHeader(fieldNames, row, problems);
      if (!columns) return {};
      continue;
    }
    if (row.fields.size() != columns->size()) {
      problems.add(row.line, std::to_string(row.fields.size()) + " values where the header has " +
                                 std::to_string(columns->size()));
      continue;
    }
    CsvImportRow imported{row.line, std::vector<std::string>(fieldNames.size())};
    for (size_t c = 0; c < columns->size(); ++c) imported.values[(*columns)[c]] = row.fields[c];
    rows.push_back(std::move(imported));
  }
  if (!table.ok()) problems.add(table.errorLine, table.error);
  if (!columns && table.ok()) problems.addForFile("no header row naming the fields");
  return rows;
}
