// What the session tests of the two report screens share: report lines and layouts written out
// byte by byte, the SALES database most of them use, and a way to run a report screen on a
// script.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "filecab/filecab_state.h"
#include "filecab/screens.h"
#include "support/fixed_width.h"
#include "support/harness.h"
#include "support/tolvfile_records.h"

inline const std::string EMPTY_REPORT_LINE(80, ' ');

// A screen row built from texts at their columns (from 1), as the screen shows it: blanks in
// between, none at the end.
inline std::string rowOf(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row;
  for (const auto& [column, text] : texts) {
    row.resize(static_cast<size_t>(column - 1), ' ');
    row += text;
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

inline std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += part;
  return out;
}

// The SALES database: CUSTOMER (C, 10), REGION (C, 4), AMOUNT (N, 9, "#,###.## "), COUNT
// (N, 4, "#### ") and SOLD (D, 10); 37 bytes a record.
inline const std::string SALES_LAYOUT =
    layoutRecord("CUSTOMER", "C", "10") + layoutRecord("REGION", "C", "4") +
    layoutRecord("AMOUNT", "N", "9", "#,###.## ") + layoutRecord("COUNT", "N", "4", "#### ") +
    layoutRecord("SOLD", "D", "10");

inline std::string salesRecord(const std::string& customer, const std::string& region,
                               const std::string& amount, const std::string& count,
                               const std::string& sold) {
  return fit(customer, 10) + fit(region, 4) + fit(amount, 9) + fit(count, 4) + fit(sold, 10);
}

// Compares printer bytes with a golden file in tests/fixtures/reports. With the environment
// variable TOLVANE_UPDATE_GOLDEN set, the file is written from the bytes instead (for a change
// of the output that was meant; review the difference before committing it).
inline void expectGolden(const std::string& actual, const std::string& name) {
  std::string path = std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/reports/" + name;
  if (std::getenv("TOLVANE_UPDATE_GOLDEN")) writeFileBytes(path, actual);
  EXPECT_EQ(actual, readFileBytes(path)) << "golden file " << name;
}

// A session of one report screen: its own directory, console and program state.
struct ReportSession {
  TestDir dir;
  TestConsole tc;
  FileCabState state;

  ScriptedTerminal& keys() { return tc.terminal; }
  // Runs the screen; true when the keys ran out inside it, false when it returned to the main
  // menu by itself.
  bool runDefinitions() {
    return tc.runUntilScriptEnds([this] { reportDefinitionScreen(tc.con, state); });
  }
  bool runPrinter() {
    return tc.runUntilScriptEnds([this] { reportPrinterScreen(tc.con, state); });
  }
  // The cursor as (row, column): where the input waiting for a key stands.
  std::pair<int, int> cursor() { return {tc.con.row(), tc.con.col()}; }
};
