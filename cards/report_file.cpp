#include "cards/report_file.h"

#include <algorithm>
#include <vector>

#include "base/errors.h"
#include "console/services.h"

namespace {

constexpr int LOC_REPORT_OPEN = 4401;
constexpr int LOC_REPORT_REWRITE = 4402;

struct Member {
  std::string CardReportLine::*text;
  size_t width;
};

// The members in file order, with their widths: 30 + 1 + 3 + 1 + 30 + 15 = 80.
const Member MEMBERS[] = {
    {&CardReportLine::name, REPORT_NAME_WIDTH},       {&CardReportLine::printName, 1},
    {&CardReportLine::tab, REPORT_TAB_WIDTH},         {&CardReportLine::lineFeed, 1},
    {&CardReportLine::formula, REPORT_FORMULA_WIDTH}, {&CardReportLine::spare, 15},
};

// All records 1 .. n of the open file, a record beyond its end as blanks.
std::vector<std::string> readRecords(ReportFile& report, long n) {
  std::vector<std::string> records;
  records.reserve(static_cast<size_t>(n));
  for (long i = 1; i <= n; ++i) records.push_back(reportLineRecord(readReportLine(report, i)));
  return records;
}

// Puts the records in place of the file at once and reopens it; the count is the caller's.
void replaceRecords(ReportFile& report, const std::vector<std::string>& records) {
  std::string path = report.file.path();
  {
    AtomicFileWriter writer(path + ".new", path, LOC_REPORT_REWRITE);
    for (const std::string& record : records) writer.write(record);
    writer.commit();
  }
  report.file.open(path, REPORT_LINE_LENGTH, LOC_REPORT_OPEN);
}

// The records of the file, an incomplete one at its end included.
long recordsInFile(const ReportFile& report) {
  return report.file.recordCount() + (report.file.hasIncompleteRecord() ? 1 : 0);
}

// The number of records a rewrite covers: every record of the file and the lines counted.
long recordsToKeep(const ReportFile& report, long atLeast) {
  return std::max({recordsInFile(report), report.reportLineCount, atLeast});
}

}  // namespace

std::string reportPath(const std::string& reportName) {
  return reportName + ".RPT";
}

CardReportLine blankReportLine() {
  return parseReportLine("");
}

CardReportLine newReportLine() {
  CardReportLine line = blankReportLine();
  line.tab = padRight("0", REPORT_TAB_WIDTH);
  line.lineFeed = "N";
  return line;
}

std::string reportLineRecord(const CardReportLine& line) {
  std::string record;
  record.reserve(REPORT_LINE_LENGTH);
  for (const Member& m : MEMBERS) {
    const std::string& text = line.*m.text;
    record += padRight(text.substr(0, std::min(text.size(), m.width)), static_cast<int>(m.width));
  }
  return record;
}

CardReportLine parseReportLine(std::string_view record) {
  std::string bytes = padRight(
      record.substr(0, std::min<size_t>(record.size(), REPORT_LINE_LENGTH)), REPORT_LINE_LENGTH);
  CardReportLine line;
  size_t at = 0;
  for (const Member& m : MEMBERS) {
    line.*m.text = bytes.substr(at, m.width);
    at += m.width;
  }
  return line;
}

void openReportFile(ReportFile& report, const std::string& reportName) {
  report.file.open(reportPath(reportName), REPORT_LINE_LENGTH, LOC_REPORT_OPEN);
  report.reportLineCount = report.file.recordCount();
}

CardReportLine readReportLine(ReportFile& report, long i) {
  if (i > recordsInFile(report)) return blankReportLine();
  return parseReportLine(report.file.read(i));
}

void writeReportLine(ReportFile& report, long i, const CardReportLine& line) {
  report.file.write(i, reportLineRecord(line));
}

void insertReportLine(ReportFile& report, long i) {
  ++report.reportLineCount;
  std::vector<std::string> records = readRecords(report, recordsToKeep(report, i));
  for (long k = report.reportLineCount; k >= i + 1; --k) {
    records[static_cast<size_t>(k - 1)] = records[static_cast<size_t>(k - 2)];
  }
  records[static_cast<size_t>(i - 1)] = reportLineRecord(blankReportLine());
  replaceRecords(report, records);
}

void deleteReportLine(ReportFile& report, long i) {
  if (i > report.reportLineCount) return;
  std::vector<std::string> records = readRecords(report, recordsToKeep(report, i));
  for (long k = i; k <= report.reportLineCount - 1; ++k) {
    records[static_cast<size_t>(k - 1)] = records[static_cast<size_t>(k)];
  }
  records[static_cast<size_t>(report.reportLineCount - 1)] = reportLineRecord(blankReportLine());
  --report.reportLineCount;
  replaceRecords(report, records);
}
