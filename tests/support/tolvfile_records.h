// The records of TOLVFILE's layout and report files, written out byte by byte by the tests.
#pragma once

#include <string>

#include "support/fixed_width.h"

// One 40-byte layout record: heading (20), type (1), length (2), format (17).
inline std::string layoutRecord(const std::string& heading, const std::string& type,
                                const std::string& length, const std::string& format = "") {
  return fit(heading, 20) + fit(type, 1) + fit(length, 2) + fit(format, 17);
}

// One 80-byte report line: type (1), field number (5), tab (3), text (70), line feed (1).
inline std::string reportLine(const std::string& type, const std::string& field,
                              const std::string& tab, const std::string& text,
                              const std::string& lineFeed) {
  return fit(type, 1) + fit(field, 5) + fit(tab, 3) + fit(text, 70) + fit(lineFeed, 1);
}
