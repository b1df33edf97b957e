// The real programs as processes of a terminal: a terminal that goes away while the program
// ignores SIGHUP, Ctrl-\ and a stop with Ctrl-Z and fg in an interactive shell.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/program_test.h"

namespace {

using namespace std::chrono_literals;

const std::string BIN = std::string(TOLVANE_BIN_DIR) + "/";
constexpr int STATUS_HANG_UP = 128 + 1;
constexpr int STATUS_QUIT = 128 + 3;
// Far above the moment it takes, so that a busy machine does not fail the test; a program that
// missed the hang-up would run on for good.
constexpr auto ENDS_WITHIN = 5s;

class TerminalSignalsTest : public e2e::ProgramTest {
 protected:
  // Runs a command line in the program's directory; its exit status.
  int runInDirectory(const std::string& commandLine) {
    std::string directory = session().directory().string();
    return e2e::runCommand({"sh", "-c", "cd '" + directory + "' && " + commandLine}).status;
  }

  void openAddressFile(const std::string& name) {
    ASSERT_TRUE(waitFor("Enter monitor type"));
    type("C");
    ASSERT_TRUE(waitFor("Enter FILENAME for this session (no extension):"));
    type(name);
    press("Enter");
    ASSERT_TRUE(waitFor("CURRENT FILE: " + name + ".ADR"));
  }
};

// The address file stays open at the main menu, locked; once the terminal is gone the program
// ends as on a hang-up though it ignores SIGHUP, and a second program takes the file.
TEST_F(TerminalSignalsTest, AGoneTerminalEndsTheProgramAndFreesItsLock) {
  e2e::SessionOptions options;
  options.ignoreHangUp = true;
  start({BIN + "TOLVADDR"}, options);
  ASSERT_NO_FATAL_FAILURE(openAddressFile("LIST"));
  ASSERT_TRUE(std::filesystem::exists(file("LIST.ADR.LCK")));
  session().hangUp();
  EXPECT_EQ(session().waitForRecordedExit(ENDS_WITHIN), STATUS_HANG_UP);
  writeFile("x.csv", "NAME,COMPANY NAME,ADDRESS,ADDRESS 2,\"CITY, ST\",ZIP,PHONE\r\n"
                     "Ann Lee,,1 Elm St,,\"Dayton, OH\",45402,\r\n");
  EXPECT_EQ(runInDirectory("'" + BIN + "TOLVADDR' --import LIST x.csv"), 0);
  EXPECT_EQ(fileBytes("LIST.ADR").size(), 240u);
}

// At the start-up screen, which animates its title and so waits for keys a little at a time.
TEST_F(TerminalSignalsTest, EveryProgramEndsWhenItsTerminalGoesAwayAtTheStart) {
  for (const char* program : {"TOLVFILE", "VONDRIK"}) {
    SCOPED_TRACE(program);
    e2e::SessionOptions options;
    options.ignoreHangUp = true;
    start({BIN + program}, options);
    ASSERT_TRUE(session().waitUntil([&] {
      std::string shown = session().screen();
      return shown.find("Q-Quit") != std::string::npos || shown.find("Q-quit") != std::string::npos;
    })) << session().screen();
    session().hangUp();
    EXPECT_EQ(session().waitForRecordedExit(ENDS_WITHIN), STATUS_HANG_UP);
  }
}

// Ctrl-\ ends the program as SIGQUIT does, with the terminal back in the mode it had before.
TEST_F(TerminalSignalsTest, CtrlBackslashLeavesTheTerminalInItsMode) {
  start({"sh", "-c",
         "trap : QUIT; stty -g > before; \"$0\"; echo $? > status; stty -g > after",
         BIN + "TOLVADDR"});
  ASSERT_NO_FATAL_FAILURE(openAddressFile("LIST"));
  press("C-\\");
  ASSERT_TRUE(session().waitUntil([&] { return !fileBytes("after").empty(); }))
      << session().screen();
  EXPECT_EQ(fileBytes("status"), std::to_string(STATUS_QUIT) + "\n");
  EXPECT_EQ(fileBytes("after"), fileBytes("before"));
}

// Stopped with Ctrl-Z in an interactive shell and brought back with fg, the program shows its
// whole screen again and goes on taking keys.
TEST_F(TerminalSignalsTest, TheScreenComesBackWholeAfterFg) {
  start({"bash", "--norc", "--noprofile", "-i"});
  type("PS1='$ '; '" + BIN + "TOLVADDR'");
  press("Enter");
  ASSERT_NO_FATAL_FAILURE(openAddressFile("LIST"));
  std::string menu = session().screen();
  press("C-z");
  ASSERT_TRUE(waitFor("Stopped"));
  type("fg");
  press("Enter");
  ASSERT_TRUE(session().waitUntil([&] { return session().screen() == menu; }))
      << session().screen();
  type("Q");
  ASSERT_TRUE(waitFor("$ "));
}

}  // namespace
