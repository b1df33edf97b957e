// Comma-separated values as RFC 4180 has them (or with a semicolon or a tab in place of the
// comma, as spreadsheets of some countries write them): fields separated by commas, records by line
// ends, a field in double quotes when it holds a comma, a quote or a line end, and a quote
// inside quotes doubled. Pure text routines; the bytes are passed through as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  long line = 0;  // the line of the text on which the row starts, from 1
  std::vector<std::string> fields;
  bool emptyLine = false;  // nothing stood on the line, not even "" (a row of one empty field)
};

struct CsvTable {
  std::vector<CsvRow> rows;
  // The first malformed line, when there is one; the rows before it are in `rows`.
  long errorLine = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads CSV text. A line ends with CR LF or LF; the last line needs no line end; a UTF-8
// byte-order mark at the start is skipped. An empty line is a row of one empty field. A quote
// inside an unquoted field, text after a closing quote, a carriage return that no line feed
// follows and a quoted field that never closes are errors.
CsvTable readCsv(std::string_view text, char separator = ',');

// The separator of a CSV text, as its first line (the header) shows it: the one of comma,
// semicolon and tab that stands most often outside quotes there; a comma when none does.
char csvSeparatorOf(std::string_view text);

// One field as it stands in a CSV line: in quotes, with its quotes doubled, when it holds a
// comma, a quote or a line end.
std::string csvField(std::string_view value);
// A whole CSV line ended by CR LF. A row of one empty field is written as "" so that it does not
// read back as an empty line.
std::string csvLine(const std::vector<std::string>& values);
