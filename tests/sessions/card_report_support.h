// What the session tests of the card manager's report generator share: report definition
// records written byte by byte, and the printer's bytes compared with golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sessions/cards_session.h"

// The 80 bytes of one report line: name 30, print name 1, tab 3, line feed 1, formula 30 and
// 15 spare blanks.
inline std::string rpt(const std::string& name, const std::string& printName,
                       const std::string& tab, const std::string& lineFeed,
                       const std::string& formula = "") {
  return fit(name, 30) + fit(printName, 1) + fit(tab, 3) + fit(lineFeed, 1) + fit(formula, 30) +
         std::string(15, ' ');
}

// A line as the editor opens it: blank but for tab "0" and line feed "N".
inline std::string newLine() {
  return rpt("", "", "0", "N");
}

// Printer bytes with the control codes spelled out, one printer line per text line, so that a
// difference shows where it is.
inline std::string visiblePrint(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    switch (c) {
      case '\r':
        out += "<CR>";
        break;
      case '\n':
        out += "<LF>\n";
        break;
      case '\f':
        out += "<FF>\n";
        break;
      case '\x1b':
        out += "<ESC>";
        break;
      case '\x0f':
        out += "<SI>";
        break;
      case '\x12':
        out += "<DC2>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

inline std::string goldenPath(const std::string& name) {
  return std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/cards/" + name;
}

// Compares the printer's bytes with the golden file tests/fixtures/cards/<name>. With
// TOLVANE_UPDATE_GOLDEN=1 in the environment the file is written instead (read it through before
// it is committed).
inline void expectGoldenPrint(const std::string& name, const std::string& bytes) {
  if (const char* update = std::getenv("TOLVANE_UPDATE_GOLDEN"); update && *update == '1') {
    writeFileBytes(goldenPath(name), bytes);
  }
  std::string golden = readFileBytes(goldenPath(name));
  EXPECT_FALSE(golden.empty()) << "no golden file " << name;
  EXPECT_EQ(visiblePrint(bytes), visiblePrint(golden)) << name;
  EXPECT_TRUE(bytes == golden) << name;
}
