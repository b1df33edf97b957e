// Printer output compared with golden files: tests/fixtures/<folder>/<name> holds the bytes a
// printer receives. A difference is shown with the control codes spelled out, one printer line
// per text line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"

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

inline std::string goldenPath(const std::string& folder, const std::string& name) {
  return std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/" + folder + "/" + name;
}

// Compares the printer's bytes with the golden file tests/fixtures/<folder>/<name>. With
// TOLVANE_UPDATE_GOLDEN=1 in the environment the file is written instead (read it through before
// it is committed).
inline void expectGoldenPrint(const std::string& folder, const std::string& name,
                              const std::string& bytes) {
  const std::string path = goldenPath(folder, name);
  if (const char* update = std::getenv("TOLVANE_UPDATE_GOLDEN"); update && *update == '1') {
    writeFileBytes(path, bytes);
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "no golden file " << path;
  std::string golden = readFileBytes(path);
  EXPECT_EQ(visiblePrint(bytes), visiblePrint(golden)) << name;
  EXPECT_TRUE(bytes == golden) << name;
}
