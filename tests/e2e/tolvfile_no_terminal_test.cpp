// TOLVFILE started where it cannot draw its screens: input or output not a terminal, or a
// terminal that cannot place its cursor. It says so in one line on standard error and ends with
// status 1 at once, instead of drawing into a file or waiting forever.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const std::string REFUSAL = "TOLVFILE: needs a terminal of at least 80 x 25";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TolvfileWithoutTerminal, InputAndOutputRedirectedEndsAtOnceWithOneLine) {
  std::filesystem::path dir = e2e::makeTemporaryDirectory();
  ASSERT_FALSE(dir.empty());
  // A program that never ends is killed at the time-out, and the status then reads 137.
  e2e::CommandResult shell = e2e::runCommand(
      {"sh", "-c", "cd \"$1\" && \"$0\" </dev/null >out 2>err; echo $?", PROGRAM, dir.string()});
  EXPECT_EQ(shell.output, "1\n");
  EXPECT_EQ(fileText(dir / "out"), "");
  EXPECT_EQ(fileText(dir / "err"), REFUSAL + "\n");
  std::filesystem::remove_all(dir);
}

struct RefusalCase {
  const char* what;
  std::string term;
  const char* redirections;  // of the program's input and output, in the shell's words
};

// Inside tmux, so that what is not redirected is a real terminal. Standard error goes to a file,
// which holds the one line; the terminal itself is left untouched.
TEST(TolvfileWithoutTerminal, RefusesInsideARealTerminal) {
  if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<RefusalCase> cases = {
      {"a terminal that cannot address the cursor", "dumb", ""},
      {"input not a terminal", "xterm-256color", "</dev/null"},
      {"output not a terminal", "xterm-256color", ">out"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!e2e::terminfoInstalled(c.term)) {
      ADD_FAILURE() << "no terminfo entry for " << c.term;
      continue;
    }
    std::string command = "\"$0\" " + std::string(c.redirections) + " 2>err";
    TmuxSession session({"sh", "-c", command, PROGRAM}, SessionOptions{c.term});
    ASSERT_TRUE(session.started());
    EXPECT_EQ(session.waitForExit(), 1) << session.screen();
    EXPECT_EQ(fileText(session.directory() / "err"), REFUSAL + "\n");
    std::vector<std::string> rows = session.lines();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "") << session.screen();
    EXPECT_EQ(session.format("#{alternate_on}"), "0");
    if (c.redirections == std::string(">out")) {
      EXPECT_EQ(fileText(session.directory() / "out"), "");
    }
  }
}

}  // namespace
