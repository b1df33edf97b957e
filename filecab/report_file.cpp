#include "filecab/report_file.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "filecab/database_files.h"
#include "storage/files.h"

namespace {

constexpr int LOC_OPEN_REPORT = 2501;
constexpr int LOC_REPLACE_REPORT = 2502;
constexpr std::string_view EXPRESSION_CHARACTERS = "0123456789F*/-+=#,.";
constexpr std::string_view FORMAT_CHARACTERS = "#,.";

std::string fit(std::string_view text, int width) {
  std::string out(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(width))));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace

ReportLine ReportLine::fromRecord(std::string_view record) {
  std::string bytes = fit(record, REPORT_RECORD_LENGTH);
  ReportLine line;
  line.lineType = bytes.substr(0, 1);
  line.fieldNo = bytes.substr(1, FIELD_NUMBER_WIDTH);
  line.tabColumn = bytes.substr(6, TAB_COLUMN_WIDTH);
  line.lineText = bytes.substr(9, LINE_TEXT_WIDTH);
  line.lineFeed = bytes.substr(79, 1);
  return line;
}

std::string ReportLine::toRecord() const {
  return fit(lineType, 1) + fit(fieldNo, FIELD_NUMBER_WIDTH) + fit(tabColumn, TAB_COLUMN_WIDTH) +
         fit(lineText, LINE_TEXT_WIDTH) + fit(lineFeed, 1);
}

int lenientWholeNumber(std::string_view text) {
  double value = numberValue(text);
  // The texts of the report fields are short; a value beyond this is no field or column.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(value);
}

int ReportLine::fieldNumber() const {
  return lenientWholeNumber(fieldNo);
}
int ReportLine::tab() const {
  return lenientWholeNumber(tabColumn);
}

std::string reportFileName(const std::string& report) {
  return report + ".KV3";
}

void openReport(FileCabState& state) {
  state.reportFile.open(reportFileName(state.currentReport), REPORT_RECORD_LENGTH, LOC_OPEN_REPORT);
  state.lineCount = static_cast<int>(state.reportFile.recordCount());
}

ReportLine readReportLine(FileCabState& state, int n) {
  return ReportLine::fromRecord(state.reportFile.read(n));
}

void writeReportLine(FileCabState& state, int n, const ReportLine& line) {
  state.reportFile.write(n, line.toRecord());
  state.reportFile.sync();
}

std::vector<ReportLine> readReportLines(FileCabState& state) {
  std::vector<ReportLine> lines;
  for (int n = 1; n <= state.lineCount; ++n) lines.push_back(readReportLine(state, n));
  return lines;
}

void replaceReportLines(FileCabState& state, const std::vector<ReportLine>& lines) {
  std::string path = reportFileName(state.currentReport);
  state.reportFile.close();
  AtomicFileWriter writer(path + ".TMP", path, LOC_REPLACE_REPORT);
  for (const ReportLine& line : lines) writer.write(line.toRecord());
  writer.commit();
  openReport(state);
}

std::optional<std::string> normalisedExpression(std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    if (EXPRESSION_CHARACTERS.find(c) != std::string_view::npos) kept += c;
  }
  if (kept.empty() || kept.back() != '=') kept += '=';
  size_t first = kept.find_first_not_of(FORMAT_CHARACTERS);
  // There is always one: the "=" at the end.
  if (kept[first] != '+' && kept[first] != '-') kept.insert(first, 1, '+');
  if (static_cast<int>(kept.size()) > LINE_TEXT_WIDTH) return std::nullopt;
  return kept;
}

std::vector<std::string> layoutHeadings(FileCabState& state) {
  std::vector<std::string> headings;
  if (!fileExists(layoutFileName(state.currentDatabase))) return headings;
  bool wasOpen = state.layoutFile.isOpen();
  if (!wasOpen) openLayout(state);
  for (int k = 1; k <= state.fieldCount; ++k) headings.push_back(readFieldDef(state, k).heading);
  if (!wasOpen) state.layoutFile.close();
  return headings;
}

std::string headingOf(const std::vector<std::string>& headings, int k) {
  if (k < 1 || k > static_cast<int>(headings.size())) return std::string(HEADING_WIDTH, ' ');
  return headings[static_cast<size_t>(k - 1)];
}
