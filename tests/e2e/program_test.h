// The fixture of the end-to-end tests that drive one program in a tmux session of its own: the
// start (skipped where tmux or the terminal's entry is missing), keys typed and pressed, waits
// for the screen, the files of the program's directory and the closing "Q".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_checks.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {

class ProgramTest : public testing::Test {
 protected:
  // Starts argv (the program and its arguments), by default under xterm-256color in C.UTF-8.
  void start(const std::vector<std::string>& argv, const SessionOptions& options = {}) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    if (!terminfoInstalled(options.term)) GTEST_SKIP() << "no terminfo entry for " << options.term;
    session_ = std::make_unique<TmuxSession>(argv, options);
    ASSERT_TRUE(session_->started()) << "tmux did not start";
  }

  TmuxSession& session() { return *session_; }
  std::filesystem::path file(const std::string& name) { return session().directory() / name; }

  // The bytes of a file in the program's directory; empty when it cannot be read.
  std::string fileBytes(const std::string& name) { return readBytes(file(name)); }
  void writeFile(const std::string& name, const std::string& bytes) {
    writeBytes(file(name), bytes);
  }

  testing::AssertionResult waitFor(const std::string& text) { return screenShows(session(), text); }
  void type(const std::string& text) { session().typeText(text); }
  void press(const std::string& key) { session().sendKeys({key}); }

  // "Q" on the main menu ends the program with status 0.
  void quit() {
    type("Q");
    std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running\n" << session().screen();
    EXPECT_EQ(*status, 0);
  }

 private:
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace e2e
