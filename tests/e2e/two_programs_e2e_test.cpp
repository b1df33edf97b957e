// Two real TOLVFILEs side by side in one tmux window, working in one directory on one database.
// While the left one has ENTER RECORDS open, Zap in the right one is refused; the record the
// left one saves is still in the file after the right one has zapped it, once the left one has
// gone back to its main menu, or once it was killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_checks.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/fixed_width.h"
#include "tests/support/tolvfile_records.h"

namespace {

using e2e::screenShows;
using e2e::TmuxSession;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const std::string MENU_TITLE = "TOLVANE FILE CABINET";
const std::string IN_USE = "PEOPLE is in use by another program.";

// The layout of PEOPLE: one character field NAME of 10 bytes.
const std::string LAYOUT = layoutRecord("NAME", "C", "10");

class TwoProgramsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    if (!e2e::terminfoInstalled("xterm-256color")) GTEST_SKIP() << "no terminfo for xterm";
    left_ = std::make_unique<TmuxSession>(std::vector<std::string>{PROGRAM});
    ASSERT_TRUE(left_->started()) << "tmux did not start";
    writeFile("PEOPLE.KV1", LAYOUT);
    writeFile("PEOPLE.KV2", fit("ADAMS", 10));
    right_ = left_->openPaneBeside({PROGRAM});
    ASSERT_TRUE(right_->started()) << "the second pane did not start";
    for (TmuxSession* program : {left_.get(), right_.get()}) {
      ASSERT_TRUE(screenShows(*program, "Enter monitor type"));
      program->sendKeys({"C"});
      ASSERT_TRUE(screenShows(*program, MENU_TITLE));
    }
  }

  void writeFile(const std::string& name, const std::string& bytes) {
    e2e::writeBytes(left_->directory() / name, bytes);
  }
  std::string fileBytes(const std::string& name) {
    return e2e::readBytes(left_->directory() / name);
  }

  // The left program opens ENTER RECORDS on PEOPLE; the right one asks Zap for PEOPLE and is
  // refused.
  void leftEntersWhileRightZapIsRefused() {
    left_->sendKeys({"E"});
    ASSERT_TRUE(screenShows(*left_, "DATABASE NAME (no extension):"));
    left_->typeText("PEOPLE");
    left_->sendKeys({"Enter"});
    ASSERT_TRUE(screenShows(*left_, "Enter NAME:"));
    right_->sendKeys({"Z"});
    ASSERT_TRUE(screenShows(*right_, "DATABASE NAME (no extension):"));
    right_->typeText("PEOPLE");
    right_->sendKeys({"Enter"});
    ASSERT_TRUE(screenShows(*right_, IN_USE));
    EXPECT_EQ(right_->screen().find("F6 to ZAP"), std::string::npos) << right_->screen();
  }

  // ENTER asks again for the name the right program was refused; it gets the database now and
  // zaps it.
  void rightZaps() {
    right_->sendKeys({"Enter"});
    ASSERT_TRUE(screenShows(*right_, "F1 to EXIT or F6 to ZAP!"));
    EXPECT_EQ(right_->screen().find(IN_USE), std::string::npos) << right_->screen();
    right_->sendKeys({"F6"});
    ASSERT_TRUE(screenShows(*right_, "Old information zapped."));
    right_->sendKeys({"Enter"});
    ASSERT_TRUE(screenShows(*right_, MENU_TITLE));
  }

  // The process that runs in a pane: the only child of the pane's small shell.
  pid_t programIn(TmuxSession& pane) {
    std::string shell = pane.format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
  }

  std::unique_ptr<TmuxSession> left_;
  std::unique_ptr<TmuxSession> right_;
};

TEST_F(TwoProgramsTest, ARecordSavedWhileTheOtherWaitsSurvivesItsZap) {
  ASSERT_NO_FATAL_FAILURE(leftEntersWhileRightZapIsRefused());
  left_->typeText("BAKER");
  left_->sendKeys({"Enter"});
  ASSERT_TRUE(screenShows(*left_, "Item saved."));
  left_->sendKeys({"F1"});
  ASSERT_TRUE(screenShows(*left_, MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(rightZaps());
  EXPECT_EQ(fileBytes("PEOPLE.KV2"), fit("ADAMS", 10) + fit("BAKER", 10));
  for (TmuxSession* program : {left_.get(), right_.get()}) {
    program->sendKeys({"Q"});
    EXPECT_EQ(program->waitForExit(), 0) << program->screen();
  }
}

TEST_F(TwoProgramsTest, TheLockOfAKilledProgramIsFreeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(leftEntersWhileRightZapIsRefused());
  pid_t left = programIn(*left_);
  ASSERT_GT(left, 0);
  ASSERT_EQ(::kill(left, SIGKILL), 0);
  ASSERT_TRUE(left_->waitForExit().has_value()) << left_->screen();
  ASSERT_NO_FATAL_FAILURE(rightZaps());
  EXPECT_EQ(fileBytes("PEOPLE.KV2"), fit("ADAMS", 10));
  EXPECT_TRUE(std::filesystem::exists(left_->directory() / "PEOPLE.KV2.LCK"));
}

}  // namespace
