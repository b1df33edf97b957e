// The real programs run from a key script without a terminal (--keys): the exit status and what
// goes to standard output and standard error when the program quits, when the keys run out,
// with --screen, when an error comes up on the way, for a script with a mistake in it and for
// a command line that the options do not allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/key_script_runs.h"
#include "tests/support/fixed_width.h"

namespace {

const std::string MENU_TITLE = "TOLVANE ADDRESSER (tm)";
// The colour choice and the address file MAIL: the keys that lead to the main menu.
const std::string TO_MENU = "# start\nC\nmail{ENTER}\n";

std::string oneAddress() {
  return fit("JOHN SMITH", 36) + fit("ACME TOOLS", 36) + fit("12 MAIN ST", 36) + fit("", 36) +
         fit("SPRINGFIELD, IL", 36) + fit("62701", 10) + fit("(217)555-0101", 13) + fit("", 37);
}

size_t lineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class KeyScriptRun : public testing::Test {
 protected:
  void SetUp() override {
    root_ = e2e::makeTemporaryDirectory();
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directory(folder());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path folder() { return root_ / "work"; }

  // Runs the program in the folder with the script in script.keys there.
  ProgramRun runScript(const std::string& script, std::vector<std::string> options = {},
                       const std::string& printer = "", const std::string& program = "TOLVADDR") {
    e2e::writeBytes(folder() / "script.keys", script);
    options.insert(options.begin(), {"--keys", "script.keys"});
    return e2e::runInFolder(folder(), program, options, printer);
  }

  // Runs TOLVADDR with the arguments, the input text on its standard input.
  ProgramRun runWith(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::filesystem::path inputFile = root_ / "input";
    e2e::writeBytes(inputFile, input);
    return e2e::runInFolder(folder(), "TOLVADDR", arguments, "", inputFile.string());
  }

 private:
  std::filesystem::path root_;
};

TEST_F(KeyScriptRun, AProgramThatQuitsEndsWithStatusZeroAndScreenShowsTheLastScreen) {
  ProgramRun quiet = runScript(TO_MENU + "Q");
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_TRUE(std::filesystem::exists(folder() / "MAIL.ADR"));

  ProgramRun shown = runScript(TO_MENU + "Q", {"--screen"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(lineCount(shown.out), 25u) << shown.out;
  EXPECT_NE(shown.out.find(MENU_TITLE), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("CURRENT FILE: MAIL.ADR"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.err, "");

  // The same keys from standard input.
  ProgramRun piped = runWith({"--screen", "--keys", "-"}, TO_MENU + "Q");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, shown.out);
}

TEST_F(KeyScriptRun, KeysThatRunOutEndWithStatusOneAndTheScreenOnStandardError) {
  ProgramRun run = runScript(TO_MENU + "E");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string heading = "TOLVADDR: keys ran out at:\n";
  ASSERT_EQ(run.err.substr(0, heading.size()), heading) << run.err;
  std::string screen = run.err.substr(heading.size());
  EXPECT_EQ(lineCount(screen), 25u) << screen;
  EXPECT_NE(screen.find("ENTER COMPANY NAMES"), std::string::npos) << screen;

  // The program let go of its file on the way out: the next run opens it.
  ProgramRun again = runScript(TO_MENU + "Q");
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST_F(KeyScriptRun, AnErrorOnTheWayRunsTheErrorScreenTheScriptGoesOnAndItsCauseEndsTheRun) {
  e2e::writeBytes(folder() / "MAIL.ADR", oneAddress());
  // Labels to a printer file in a folder that is not there: "Dangerous error", ENTER, and the
  // main menu again, where the next keys are read.
  ProgramRun run = runScript(TO_MENU + "P{ENTER}{ENTER}L{F4}{ENTER}Q", {"--screen"},
                                  (folder() / "missing" / "labels.prn").string());
  EXPECT_NE(run.out.find(MENU_TITLE), std::string::npos)
      << "the script did not go on to the main menu:\n" << run.out << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder() / "missing"));
  EXPECT_EQ(run.status, 1) << "a run with an error is no success";
  EXPECT_NE(run.err.find("TOLVADDR: error 25 at "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing/labels.prn: No such file or directory"), std::string::npos)
      << run.err;

  // The same labels to a printer that works: status 0, and the line that says where they went.
  e2e::writeBytes(folder() / "MAIL.ADR", oneAddress());
  ProgramRun printed = runScript(TO_MENU + "P{ENTER}{ENTER}L{F4}{ENTER}Q", {}, "labels.prn");
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err.rfind("TOLVADDR: printed ", 0), 0u) << printed.err;
  EXPECT_NE(printed.err.find("labels.prn"), std::string::npos) << printed.err;
}

TEST_F(KeyScriptRun, AScriptWithAMistakeIsRefusedWithItsLineAndColumnBeforeTheProgramStarts) {
  ProgramRun run = runScript(TO_MENU + "Q{QUIT}");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "TOLVADDR: script.keys:4:2: unknown key name {QUIT}\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(folder() / "MAIL.ADR")) << "the program ran";

  ProgramRun piped = runWith({"--keys", "-"}, "{DURING}");
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.err, "TOLVADDR: stdin:1:1: {DURING} must be followed by a key\n");

  ProgramRun missing = runWith({"--keys", "nowhere.keys"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "TOLVADDR: cannot read the keys: opening nowhere.keys: No such file or directory\n");
}

TEST_F(KeyScriptRun, OptionsThatDoNotGoTogetherAreAWrongCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--screen"}, "--screen goes with --keys"},
      {{"--keys"}, "--keys needs a file"},
      {{"--record"}, "--record needs a file"},
      {{"--keys="}, "--keys needs a file"},
      {{"--screen", "--keys", ""}, "--keys needs a file"},
      {{"--record", "a.keys", "--keys", "b.keys"}, "--record and --keys cannot go together"},
      {{"--keys", "a.keys", "--export", "MAIL"}, "\"--export\" cannot go with --record, --keys or --screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ProgramRun refused = runWith(c.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "TOLVADDR: " + c.message + "\nTry \"TOLVADDR --help\" for more information.\n");
  }
}

TEST_F(KeyScriptRun, RecordingNeedsAFileItCanWriteBeforeTheTerminalIsTouched) {
  ProgramRun run = runWith({"--record", "missing/session.keys"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "TOLVADDR: cannot record the keys: opening missing/session.keys: No such file or "
            "directory\n");
}

TEST_F(KeyScriptRun, TheCardManagerTakesItsCardFileAfterTheOptions) {
  // F1 leaves the file-name entry for the main menu, which names the card file of the command
  // line (and not "--keys").
  ProgramRun run = runScript("M{F1}", {"--screen", "NOTES"}, "", "VONDRIK");
  EXPECT_EQ(run.status, 1) << "the keys run out at the main menu";
  EXPECT_NE(run.err.find("Enter filename      NOTES "), std::string::npos) << run.err;
}

}  // namespace
