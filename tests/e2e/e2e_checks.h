// Assertions of the end-to-end tests over a TmuxSession, and the bytes of their files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace e2e {

// Waits until the screen shows the text; a failure shows the screen as it was at the end.
inline testing::AssertionResult screenShows(TmuxSession& session, const std::string& text) {
  if (session.waitFor(text)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the screen does not show \"" << text << "\":\n"
                                     << session.screen();
}

// The bytes of a file; empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace e2e
