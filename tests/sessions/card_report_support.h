// What the session tests of the card manager's report generator share: report definition
// records written byte by byte, and the printer's bytes compared with golden files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sessions/cards_session.h"
#include "support/golden_print.h"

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

// Compares the printer's bytes with the golden file tests/fixtures/cards/<name>.
inline void expectGoldenPrint(const std::string& name, const std::string& bytes) {
  expectGoldenPrint("cards", name, bytes);
}
