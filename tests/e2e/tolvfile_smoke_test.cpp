// The real TOLVFILE in a real terminal (tmux at 80 x 25): the start-up screen, the main menu
// with its frame characters, function and cursor keys as the terminal sends them under several
// terminal types, the end of the program and the terminal left in order afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;
using namespace std::chrono_literals;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const char* MENU_TITLE = "TOLVANE FILE CABINET";
const char* CREATE_TITLE = "CREATE DATABASE";
const char* EMPTY_NAME_FIELD = "DATABASE NAME (no extension): ░░░░░░░░\n";

// Skips the test where tmux or the terminal type's description is missing.
#define SKIP_WITHOUT_TERMINAL(term)                                                      \
  do {                                                                                   \
    if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";                  \
    if (!e2e::terminfoInstalled(term)) GTEST_SKIP() << "no terminfo entry for " << term; \
  } while (false)

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string repeated(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// Starts TOLVFILE and chooses the colour scheme, so the main menu is on the screen.
void openMainMenu(TmuxSession& session, const std::string& schemeKey = "C") {
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({schemeKey});
  ASSERT_TRUE(session.waitFor(MENU_TITLE)) << session.screen();
}

// From the main menu, "C" opens the create screen, whose name field the given key (sent by
// `press`) must leave again for the main menu: the field editor does that only for F1. The
// field must be empty: had an earlier key opened the screen, the "C" would stand in it.
void leaveFieldWith(TmuxSession& session, const std::string& what,
                    const std::function<void()>& press) {
  session.sendKeys({"C"});
  ASSERT_TRUE(session.waitFor(CREATE_TITLE)) << what << "\n" << session.screen();
  ASSERT_TRUE(session.waitFor(EMPTY_NAME_FIELD)) << what << "\n" << session.screen();
  press();
  ASSERT_TRUE(session.waitFor(MENU_TITLE)) << what << " did not act as F1\n" << session.screen();
}

// The terminal was handed back in order: the normal screen, a visible cursor and the tty
// settings of a shell.
void expectTerminalRestored(TmuxSession& session, const std::string& sttyOutput) {
  EXPECT_EQ(session.format("#{alternate_on}"), "0");
  EXPECT_EQ(session.format("#{cursor_flag}"), "1");
  std::istringstream words(sttyOutput);
  std::vector<std::string> settings;
  for (std::string word; words >> word;) settings.push_back(word);
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_NE(std::find(settings.begin(), settings.end(), mode), settings.end())
        << mode << " is off after the program ended:\n"
        << sttyOutput;
  }
}

class TolvfileSmokeTest : public testing::TestWithParam<std::string> {};

TEST_P(TolvfileSmokeTest, MenuKeysAndQuit) {
  const std::string term = GetParam();
  SKIP_WITHOUT_TERMINAL(term);
  TmuxSession session({PROGRAM}, SessionOptions{term});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));

  std::vector<std::string> rows = session.lines();
  ASSERT_GE(rows.size(), 24u) << session.screen();
  EXPECT_EQ(rows[0], "╔" + repeated("═", 78) + "╗");
  EXPECT_TRUE(startsWith(rows[1], "║")) << rows[1];
  EXPECT_EQ(rows[3], "┌" + repeated("─", 78) + "┐");
  EXPECT_TRUE(startsWith(rows[5], "│ ║ C ║  Create data layout ")) << rows[5];
  EXPECT_EQ(rows[21], repeated("▒", 80));
  EXPECT_TRUE(startsWith(rows[22], "▒ ")) << rows[22];

  // F1 reaches the main menu as a key, which it refuses with the bell.
  EXPECT_EQ(session.format("#{window_bell_flag}"), "0");
  session.sendKeys({"F1"});
  EXPECT_TRUE(session.waitUntil([&] { return session.format("#{window_bell_flag}") == "1"; }))
      << "no bell after F1 in the main menu";

  // More keys the main menu refuses. Misread as their bytes, several would choose a function
  // (F4 "\eOS" ends in S, Left "\e[D" in D) or quit (F2 "\eOQ" ends in Q).
  session.sendKeys({"F2", "F3", "F4", "F5", "F6", "Up", "Down", "Left", "Right", "Home", "End",
                    "PPage", "NPage", "IC", "DC", "F10"});
  // The next screen opens as usual only if none of them did anything.
  ASSERT_NO_FATAL_FAILURE(leaveFieldWith(session, "F1", [&] { session.sendKeys({"F1"}); }));
  ASSERT_NO_FATAL_FAILURE(leaveFieldWith(session, "ESC 1", [&] {
    session.sendKeys({"Escape", "1"});
  }));
  // What xterm, the VT220 and the Linux console send for F1, whatever TERM says.
  ASSERT_NO_FATAL_FAILURE(
      leaveFieldWith(session, "xterm F1", [&] { session.sendBytes("\x1bOP"); }));
  ASSERT_NO_FATAL_FAILURE(
      leaveFieldWith(session, "VT220 F1", [&] { session.sendBytes("\x1b[11~"); }));
  ASSERT_NO_FATAL_FAILURE(
      leaveFieldWith(session, "Linux console F1", [&] { session.sendBytes("\x1b[[A"); }));

  session.sendKeys({"Q"});
  std::optional<int> status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.screen();
  EXPECT_EQ(*status, 0);
  // The pane shows no remains of the program, and the alternate screen was left.
  EXPECT_EQ(session.screen().find(MENU_TITLE), std::string::npos) << session.screen();
  EXPECT_EQ(session.format("#{alternate_on}"), "0");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TolvfileSmokeTest,
                         testing::Values("xterm-256color", "tmux-256color", "linux"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(TolvfileTerminalTest, ColourSchemeColours) {
  SKIP_WITHOUT_TERMINAL("xterm-256color");
  TmuxSession session({PROGRAM});
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  // The arrows of the monitor question blink.
  EXPECT_NE(session.screenWithColors().find("\x1b[5m---->"), std::string::npos)
      << session.screenWithColors();
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));
  std::string colored = session.screenWithColors();
  // Titles cyan on blue, labels white on red.
  EXPECT_NE(colored.find("\x1b[36mTOLVANE FILE CABINET"), std::string::npos) << colored;
  EXPECT_NE(colored.find("\x1b[44m"), std::string::npos) << colored;
  EXPECT_NE(colored.find("\x1b[37m\x1b[41m Create data layout "), std::string::npos) << colored;
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(TolvfileTerminalTest, MonochromeTerminalShowsLightBackgroundsReversed) {
  SKIP_WITHOUT_TERMINAL("vt100");
  TmuxSession session({PROGRAM}, SessionOptions{"vt100"});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session, "M"));
  std::string colored = session.screenWithColors();
  EXPECT_NE(colored.find("\x1b[7m Create data layout "), std::string::npos) << colored;
  EXPECT_FALSE(std::regex_search(colored, std::regex("\x1b\\[[34][0-7]m")))
      << "colours on a monochrome terminal:\n"
      << colored;
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(TolvfileTerminalTest, AsciiLookAlikesOutsideUtf8) {
  SKIP_WITHOUT_TERMINAL("xterm-256color");
  TmuxSession session({PROGRAM}, SessionOptions{"xterm-256color", "C"});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));
  std::vector<std::string> rows = session.lines();
  ASSERT_GE(rows.size(), 22u) << session.screen();
  EXPECT_EQ(rows[0], "+" + std::string(78, '-') + "+");
  EXPECT_TRUE(startsWith(rows[5], "| | C |  Create data layout ")) << rows[5];
  EXPECT_EQ(rows[21], std::string(80, '#'));
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(TolvfileTerminalTest, SmallTerminalAsksToBeEnlargedAndRedraws) {
  SKIP_WITHOUT_TERMINAL("xterm-256color");
  TmuxSession session({PROGRAM});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));
  session.resize(60, 20);
  EXPECT_TRUE(session.waitFor("Please enlarge this window to 80 x 25 (it is 60 x 20).", 5s))
      << session.screen();
  EXPECT_EQ(session.screen().find(MENU_TITLE), std::string::npos);
  session.resize(80, 25);
  ASSERT_TRUE(session.waitFor(MENU_TITLE)) << session.screen();
  std::vector<std::string> rows = session.lines();
  ASSERT_GE(rows.size(), 22u);
  EXPECT_TRUE(startsWith(rows[5], "│ ║ C ║  Create data layout ")) << session.screen();
  EXPECT_EQ(rows[21], repeated("▒", 80));
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), 0);
}

// The program runs under a shell that records its process number, then reports how the
// program ended and the tty settings, and stays so that the pane can still be examined.
const char* REPORTING_SHELL =
    "trap : INT; ulimit -c 0; sh -c 'echo $$ > program.pid; exec \"$0\"' \"$1\";"
    " echo \"status=$?\"; stty -a; echo reported; exec sleep 60";

void expectReportedRestored(TmuxSession& session, const std::string& status) {
  ASSERT_TRUE(session.waitFor("reported")) << session.screen();
  std::string screen = session.screen();
  EXPECT_NE(screen.find(status), std::string::npos) << screen;
  expectTerminalRestored(session, screen);
}

TEST(TolvfileTerminalTest, CtrlCEndsTheProgramAndRestoresTheTerminal) {
  SKIP_WITHOUT_TERMINAL("xterm-256color");
  TmuxSession session({"sh", "-c", REPORTING_SHELL, "sh", PROGRAM});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));
  session.sendKeys({"C-c"});
  expectReportedRestored(session, "status=130");
}

struct SignalCase {
  int number;
  const char* name;
};

void PrintTo(const SignalCase& signal, std::ostream* out) {
  *out << "SIG" << signal.name;
}

class TolvfileSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(TolvfileSignalTest, SignalRestoresTheTerminal) {
  SKIP_WITHOUT_TERMINAL("xterm-256color");
  TmuxSession session({"sh", "-c", REPORTING_SHELL, "sh", PROGRAM});
  ASSERT_NO_FATAL_FAILURE(openMainMenu(session));
  pid_t pid = 0;
  std::ifstream(session.directory() / "program.pid") >> pid;
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam().number), 0);
  expectReportedRestored(session, "status=" + std::to_string(128 + GetParam().number));
}

INSTANTIATE_TEST_SUITE_P(Signals, TolvfileSignalTest,
                         testing::Values(SignalCase{SIGTERM, "TERM"}, SignalCase{SIGHUP, "HUP"}, SignalCase{SIGQUIT, "QUIT"},
                                         SignalCase{SIGSEGV, "SEGV"}, SignalCase{SIGABRT, "ABRT"}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
