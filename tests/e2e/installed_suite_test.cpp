// The suite as `cmake --install` lays it out: the programs in PREFIX/bin with their lower-case
// links, the manual pages in PREFIX/share/man/man1, the instruction files in
// PREFIX/share/tolvane, where an installed program finds them when the directory it works in
// has none, and SORTER beside the programs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::SessionOptions;
using e2e::TmuxSession;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class InstalledSuite : public testing::Test {
 protected:
  void SetUp() override {
    prefix_ = e2e::makeTemporaryDirectory();
    ASSERT_FALSE(prefix_.empty());
    e2e::CommandResult install = e2e::runCommand(
        {"cmake", "--install", fs::path(TOLVANE_BIN_DIR).parent_path().string(), "--prefix",
         prefix_.string()});
    ASSERT_EQ(install.status, 0) << install.output;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!prefix_.empty()) fs::remove_all(prefix_, ignored);
  }

  fs::path prefix_;
};

TEST_F(InstalledSuite, ProgramsInBinFindTheInstructionFilesInShare) {
  for (std::string program : {"TOLVFILE", "TOLVADDR", "VONDRIK", "SORTER", "PRN2PDF"}) {
    SCOPED_TRACE(program);
    fs::path path = prefix_ / "bin" / program;
    ASSERT_TRUE(fs::exists(path));
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The lower-case command and manual page are links to the program's own.
    std::string command = program;
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::path man = prefix_ / "share" / "man" / "man1";
    EXPECT_TRUE(fs::is_regular_file(man / (program + ".1.gz")));
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(prefix_ / "bin" / command, error), program) << error.message();
    EXPECT_EQ(fs::read_symlink(man / (command + ".1.gz"), error), program + ".1.gz") << error.message();
    EXPECT_TRUE(fs::exists(prefix_ / "share" / "bash-completion" / "completions" / command));
  }
  const fs::path sources = fs::path(TOLVANE_SOURCE_DIR) / "docs" / "instructions";
  for (const char* doc : {"INSTRUCT.DOC", "CATALOG"}) {
    SCOPED_TRACE(doc);
    EXPECT_EQ(fileText(prefix_ / "share" / "tolvane" / doc), fileText(sources / doc));
  }

  // Started in an empty directory, the installed TOLVFILE prints the installed instructions.
  // (One test for both, as each install writes the build's install manifest.)
  if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  SessionOptions options;
  options.instructionFiles = false;
  TmuxSession session({"env", "-u", "TOLVANE_DOCS", "-u", "TOLVANE_PRINTER",
                       (prefix_ / "bin" / "TOLVFILE").string()},
                      options);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({"P"});
  ASSERT_TRUE(session.waitFor("Press P to print instructions")) << session.screen();
  session.sendKeys({"P"});
  // Printing ends by starting the program again.
  ASSERT_TRUE(session.waitFor("Enter monitor type")) << session.screen();
  session.sendKeys({"Q"});
  EXPECT_EQ(session.waitForExit(), 0);
  std::string printed = fileText(session.directory() / "PRINTER.OUT");
  EXPECT_NE(printed.find("TOLVANE RECORD-KEEPING SUITE\r\n"), std::string::npos) << printed;
  EXPECT_FALSE(fs::exists(session.directory() / "INSTRUCT.DOC"));
}

}  // namespace
