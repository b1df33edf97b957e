// The rows of a CSV text that is to be imported into a data file, in the order of the file's
// fields: the header row names the columns, in any order; a field without a column is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transfer/transfer_text.h"

struct CsvImportRow {
  long line = 0;                    // the line the row starts on
  std::vector<std::string> values;  // one UTF-8 value per field, "" for a field without a column
};

// Reads the rows after the header. `fieldNames` holds the names each field answers to, in
// code page 437 capitals; a header cell matches one of them without regard to case and to the
// blanks around it. A name that two fields share takes their columns in field order. Blank lines
// are skipped. A malformed line, an unknown or repeated column, a row whose number of values
// is not the header's, and a text without a header are problems; the rows that can be read are
// returned all the same, so that the caller can check them too.
// The separator is `separator`, or the one the header shows when it is '\0'.
std::vector<CsvImportRow> readCsvImport(std::string_view text,
                                        const std::vector<std::vector<std::string>>& fieldNames,
                                        ImportProblems& problems, char separator = '\0');
