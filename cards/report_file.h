// The report definition file (report name + ".RPT"): a headerless file of 80-byte records,
// record i being report line i. Every member is text, left-aligned and blank-padded.
#pragma once

#include <string>
#include <string_view>

#include "storage/files.h"

constexpr int REPORT_LINE_LENGTH = 80;

struct CardReportLine {
  std::string name;       // 30: a line-type letter or a field label such as "NAME:"
  std::string printName;  // 1: "Y" or "N": a field line prints its label and brackets too
  std::string tab;        // 3: the printer column to move to before the item; 0 for none
  std::string lineFeed;   // 1: "Y", "N" or "S": how the printer line ends after the item
  std::string formula;    // 30: the text of an H or T line, the formula of a C line
  std::string spare;      // 15: never interpreted

  // A line whose name begins with a blank is unused.
  bool isUnused() const { return name.empty() || name[0] == ' '; }
};

constexpr int REPORT_NAME_WIDTH = 30;
constexpr int REPORT_TAB_WIDTH = 3;
constexpr int REPORT_FORMULA_WIDTH = 30;

// A line of blanks only: what an insert leaves and what a record beyond the file reads as.
CardReportLine blankReportLine();
// A new line as the editor starts it: blank name and formula, tab "0", line feed "N".
CardReportLine newReportLine();

// The 80 bytes of a line, each member cut or padded to its width.
std::string reportLineRecord(const CardReportLine& line);
// The members of an 80-byte record; a shorter record is taken as padded with blanks.
CardReportLine parseReportLine(std::string_view record);

// Slot 3: a report definition file open for reading and writing, with its line count.
struct ReportFile {
  RecordFile file;
  long reportLineCount = 0;  // file size / 80
};

// The file of a report definition: reportName + ".RPT".
std::string reportPath(const std::string& reportName);

// Opens reportName + ".RPT" (created empty when it does not exist) and counts its lines.
void openReportFile(ReportFile& report, const std::string& reportName);
// Line i (from 1); a line beyond the end of the file reads as blanks.
CardReportLine readReportLine(ReportFile& report, long i);
// Writes line i; writing beyond the end extends the file (the count follows the file size).
void writeReportLine(ReportFile& report, long i, const CardReportLine& line);
// Inserts a blank line at i: lines i .. count move one place down, and the count grows by one.
void insertReportLine(ReportFile& report, long i);
// Deletes line i when i <= count: the lines after it move up, the last line becomes blanks and
// the count drops by one. The file keeps its length. A line beyond the count changes nothing.
void deleteReportLine(ReportFile& report, long i);
