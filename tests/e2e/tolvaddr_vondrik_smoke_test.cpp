// The real TOLVADDR and VONDRIK under several terminal types (tmux at 80 x 25): the start-up
// question, a new file named, the main menu in its frames, F1 as that terminal sends it, and a
// clean end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_checks.h"
#include "tests/e2e/tmux_session.h"

namespace {

using e2e::screenShows;
using e2e::TmuxSession;

// A value of TERM and what F1 sends on that terminal (its terminfo "kf1"). tmux's own F1 key
// sends the xterm form whatever TERM the program has; these are the bytes of the real terminal.
struct TerminalType {
  const char* term;
  const char* f1;
};

void PrintTo(const TerminalType& terminal, std::ostream* out) {
  *out << terminal.term;
}

const std::vector<TerminalType> TERMINALS = {
    {"xterm-256color", "\x1bOP"},
    {"tmux-256color", "\x1bOP"},
    {"linux", "\x1b[[A"},
};

// A program's way from the start to its main menu and back: the texts to wait for and the keys
// that answer them.
struct Program {
  const char* name;
  const char* monitorQuestion;
  const char* fileNamePrompt;
  const char* newFileQuestion;  // answered "Y"; nullptr where none is asked
  const char* menuTitle;
  const char* menuRow6;  // how the sixth row of the main menu starts, with the file name
  // A screen that leaves for the main menu on F1 alone: the key opening it from the menu and
  // its prompt. Misread, F1's bytes would be typed into the prompt or refused with a beep.
  const char* screenKey;
  const char* screenPrompt;
};

void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

const std::vector<Program> PROGRAMS = {
    {"TOLVADDR", "Enter monitor type", "Enter FILENAME for this session (no extension):", nullptr,
     "TOLVANE ADDRESSER (tm)", "│ ║ F ║  Filename change               CURRENT FILE: SMOKE.ADR ",
     "E", "E-Enter  U-Update  D-Delete"},
    {"VONDRIK", "Enter MONITOR TYPE", "VONDRIK FILE NAME ENTRY",
     "I register this as a brand new card file.", "VONDRIK Information Management System",
     "│ ║ E ║  Enter filename      SMOKE     ║ R ║  Report generator ", "P", "Enter card number:"},
};

std::string repeated(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// What on the screen differs from the main menu's frames (the double frame round the title,
// the single frame round the choices, the shaded band round the message line) and its sixth
// row; nothing when the whole menu stands there.
std::string menuDifferences(const std::vector<std::string>& rows, const Program& program) {
  if (rows.size() < 24) return "fewer than 24 rows\n";
  const std::vector<std::pair<size_t, std::string>> expected = {
      {0, "╔" + repeated("═", 78) + "╗"},
      {2, "╚" + repeated("═", 78) + "╝"},
      {3, "┌" + repeated("─", 78) + "┐"},
      {21, repeated("▒", 80)},
      {23, repeated("▒", 80)},
  };
  std::string differences;
  for (const auto& [row, text] : expected) {
    if (rows[row] != text)
      differences += "row " + std::to_string(row + 1) + ": " + rows[row] + "\n";
  }
  if (rows[1].rfind("║", 0) != 0 || rows[1].find(program.menuTitle) == std::string::npos) {
    differences += "no title in row 2: " + rows[1] + "\n";
  }
  if (rows[5].rfind(program.menuRow6, 0) != 0) differences += "row 6: " + rows[5] + "\n";
  return differences;
}

class SmokeTest : public testing::TestWithParam<std::tuple<Program, TerminalType>> {};

TEST_P(SmokeTest, StartMenuFunctionKeyAndQuit) {
  const auto& [program, terminal] = GetParam();
  if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  if (!e2e::terminfoInstalled(terminal.term)) GTEST_SKIP() << "no terminfo for " << terminal.term;
  TmuxSession session({std::string(TOLVANE_BIN_DIR) + "/" + program.name},
                      e2e::SessionOptions{terminal.term});
  ASSERT_TRUE(session.started());

  ASSERT_TRUE(screenShows(session, program.monitorQuestion));
  session.typeText("C");
  ASSERT_TRUE(screenShows(session, program.fileNamePrompt));
  session.typeText("smoke");
  session.sendKeys({"Enter"});
  if (program.newFileQuestion) {
    ASSERT_TRUE(screenShows(session, program.newFileQuestion));
    session.typeText("Y");
  }
  // The menu may still be on its way to the terminal when its title shows.
  ASSERT_TRUE(session.waitUntil([&] { return menuDifferences(session.lines(), program).empty(); }))
      << menuDifferences(session.lines(), program) << session.screen();

  session.typeText(program.screenKey);
  ASSERT_TRUE(screenShows(session, program.screenPrompt));
  session.sendBytes(terminal.f1);
  ASSERT_TRUE(screenShows(session, program.menuTitle));

  session.typeText("Q");
  std::optional<int> status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.screen();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(session.format("#{alternate_on}"), "0");
}

INSTANTIATE_TEST_SUITE_P(Terminals, SmokeTest,
                         testing::Combine(testing::ValuesIn(PROGRAMS),
                                          testing::ValuesIn(TERMINALS)),
                         [](const testing::TestParamInfo<std::tuple<Program, TerminalType>>& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param).term;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
