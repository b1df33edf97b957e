// The report definition file (report name + ".KV3"): one 80-byte record per report line, in
// the order the lines print; no header, no separators. Every member is text, left-aligned and
// blank-padded: type (1), field number (5), tab column (3), text (70), line feed (1).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filecab/filecab_state.h"

constexpr int REPORT_RECORD_LENGTH = 80;
constexpr int FIELD_NUMBER_WIDTH = 5;
constexpr int TAB_COLUMN_WIDTH = 3;
constexpr int LINE_TEXT_WIDTH = 70;

// The letters of the line types that the editor takes: H heading, F field, T text,
// C calculated, L (prints nothing), P page feed, D date/time stamp, A add line, Z zap line,
// M math totals, E end text. A and Z are commands and never stored.
constexpr std::string_view LINE_TYPES = "HFTCLPDAZME";

struct ReportLine {
  std::string lineType = " ";
  std::string fieldNo = std::string(FIELD_NUMBER_WIDTH, ' ');
  std::string tabColumn = std::string(TAB_COLUMN_WIDTH, ' ');
  std::string lineText = std::string(LINE_TEXT_WIDTH, ' ');
  std::string lineFeed = " ";

  // The members of an 80-byte record; a shorter record is read as if padded with blanks.
  static ReportLine fromRecord(std::string_view record);
  // The 80 bytes of the record: each member left-aligned, cut or blank-padded to its width.
  std::string toRecord() const;
  // The field number and the tab column read the lenient way: leading blanks skipped, the
  // digits up to the first character that cannot continue a number; no number reads 0.
  int fieldNumber() const;
  int tab() const;
  char type() const { return lineType.empty() ? ' ' : lineType[0]; }
  bool feedsLine() const { return lineFeed == "Y"; }
};

// A number typed into a report field, read the lenient way: leading blanks skipped, the digits
// up to the first character that cannot continue a number, cut to a whole number; no number
// reads 0.
int lenientWholeNumber(std::string_view text);

std::string reportFileName(const std::string& report);

// Opens the current report's file as slot 3 (creating it empty when it does not exist) and
// sets lineCount.
void openReport(FileCabState& state);
// Line n (from 1) of the open report file; a position beyond the end reads as zero bytes.
ReportLine readReportLine(FileCabState& state, int n);
// Writes line n of the open report file (n = lineCount + 1 appends) and forces it to the disk.
void writeReportLine(FileCabState& state, int n, const ReportLine& line);
// Every line of the open report file.
std::vector<ReportLine> readReportLines(FileCabState& state);
// Replaces the report file with the lines given, at once (through a work file renamed over
// it), and opens it again.
void replaceReportLines(FileCabState& state, const std::vector<ReportLine>& lines);

// The stored form of a calculated line's expression or a math line's format, as typed: only
// digits and the characters of "F*/-+=#,." are kept, an "=" ends it, and the first character
// after the format part ("#", "," and ".") is a sign ("+" is put in front where it is not).
// "#,###.## F3 - F9 + 6" gives "#,###.##+F3-F9+6=", "#,###.##" gives "#,###.##+=". Nothing
// when the result does not fit the 70 characters of a line's text: cut, it would compute
// something else.
std::optional<std::string> normalisedExpression(std::string_view typed);

// The headings of the current database's layout, field k at index k - 1; empty when the
// database has no layout file (none is created).
std::vector<std::string> layoutHeadings(FileCabState& state);
// The heading of field k, or blanks when k is not a field of the layout.
std::string headingOf(const std::vector<std::string>& headings, int k);
