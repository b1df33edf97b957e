#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.h"
#include "transfer/command_line.h"

namespace {

// A program with one format whose export is the name and the format, and whose import takes
// lines and refuses those that say "bad".
struct FakeProgram {
  CommandLineModes modes;
  std::vector<std::string> imported;
  FakeProgram() {
    modes.program = "FAKE";
    modes.nameKind = "card file";
    modes.help = "Usage: FAKE\n";
    modes.formats = {"csv", "vcard"};
    modes.dataExtensions = {".VDK"};
    modes.exportText = [](const TransferRequest& r) { return r.name + " as " + r.format + "\n"; };
    modes.importText = [this](const TransferRequest& r, std::string_view text, ImportProblems& problems) {
      if (text.find("bad") != std::string_view::npos) problems.add(2, "bad value");
      if (text.find("fail") != std::string_view::npos) throw CommandLineError("FILE.X is broken");
      if (problems.empty()) imported.push_back(r.name + "/" + r.format + ": " + std::string(text));
    };
    modes.formatOfText = [](std::string_view text) {
      return text.rfind("BEGIN:", 0) == 0 ? "vcard" : "csv";
    };
  }
};

struct ModeRun {
  std::optional<int> status;
  std::string out;
  std::string err;
};

ModeRun run(FakeProgram& program, const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  ModeRun result;
  result.status = runCommandLineMode(program.modes, arguments, CommandStreams{in, out, err});
  result.out = out.str();
  result.err = err.str();
  return result;
}

TEST(CommandLine, TheFullScreenProgramStartsWithoutAnOption) {
  FakeProgram program;
  EXPECT_FALSE(run(program, {}).status);
  EXPECT_FALSE(run(program, {"NOTES"}).status);
  EXPECT_FALSE(run(program, {"-x"}).status);
}

TEST(CommandLine, HelpAndVersion) {
  FakeProgram program;
  ModeRun help = run(program, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "Usage: FAKE\nManual: INSTRUCT.DOC (" + installedManualFolder() + "), man FAKE\n");
  ModeRun version = run(program, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "FAKE (TOLVANE record-keeping suite) " + suiteVersion() + "\n");
  EXPECT_FALSE(suiteVersion().empty());
}

TEST(CommandLine, ExportWritesStandardOutputOrTheFileNamed) {
  TestDir dir;
  FakeProgram program;
  ModeRun toOutput = run(program, {"--export", "notes"});
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.out, "NOTES as csv\n");  // the name in capitals, as the screens take it
  EXPECT_EQ(run(program, {"--export", "notes", "-", "--format=vcard"}).out, "NOTES as vcard\n");

  ModeRun toFile = run(program, {"--export", "--format", "vcard", "club", "out.vcf"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(readFileBytes("out.vcf"), "CLUB as vcard\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // no work file left
}

TEST(CommandLine, ImportReadsTheFileOrStandardInputAndReportsProblemsByLine) {
  TestDir dir;
  FakeProgram program;
  writeFileBytes("in.vcf", "BEGIN:VCARD\n");
  EXPECT_EQ(run(program, {"--import", "club", "in.vcf"}).status, 0);
  EXPECT_EQ(run(program, {"--import", "club", "-"}, "a,b\n").status, 0);
  EXPECT_EQ(run(program, {"--import", "club", "-", "--format", "vcard"}, "a,b\n").status, 0);
  EXPECT_EQ(program.imported, (std::vector<std::string>{"CLUB/vcard: BEGIN:VCARD\n", "CLUB/csv: a,b\n",
                                                        "CLUB/vcard: a,b\n"}));

  writeFileBytes("bad.csv", "x\nbad\n");
  ModeRun bad = run(program, {"--import", "club", "bad.csv"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "bad.csv:2: bad value\n");
  EXPECT_EQ(run(program, {"--import", "club", "-"}, "bad").err, "stdin:2: bad value\n");
}

TEST(CommandLine, FailuresAreReportedWithTheProgramName) {
  TestDir dir;
  FakeProgram program;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::string tryHelp = "Try \"FAKE --help\" for more information.\n";
  const std::vector<Case> cases = {
      {{"--frobnicate"}, 2, "FAKE: unknown option \"--frobnicate\"\n" + tryHelp},
      {{"--export"}, 2, "FAKE: --export needs a card file name\n" + tryHelp},
      {{"--import", "CLUB"}, 2, "FAKE: --import needs a file to read\n" + tryHelp},
      {{"--export", "CLUB", "a", "b"}, 2, "FAKE: too many arguments after --export\n" + tryHelp},
      {{"--export", "CLUB", "--format", "pdf"}, 2, "FAKE: unknown format \"pdf\"\n" + tryHelp},
      {{"--export", "CLUB", "--format"}, 2, "FAKE: --format needs a format\n" + tryHelp},
      {{"--export", "CLUB", "--quiet"}, 2, "FAKE: unknown option \"--quiet\"\n" + tryHelp},
      {{"--export", "NINECHARS"}, 2,
       "FAKE: \"NINECHARS\" is not a card file name: at most 8 characters, without an extension or a "
       "folder\n" + tryHelp},
      {{"--export", "CLUB.VDK"}, 2,
       "FAKE: \"CLUB.VDK\" is not a card file name: at most 8 characters, without an extension or a "
       "folder\n" + tryHelp},
      {{"--export", "../CLUB"}, 2,
       "FAKE: \"../CLUB\" is not a card file name: at most 8 characters, without an extension or a "
       "folder\n" + tryHelp},
      {{"--import", "CLUB", "missing.csv"}, 1, "FAKE: opening missing.csv: No such file or directory\n"},
      {{"--export", "CLUB", "./club.vdk"}, 1, "FAKE: will not write the export over ./club.vdk, a FAKE file\n"},
      {{"--export", "CLUB", "CLUB.VDK.LCK"}, 1, "FAKE: will not write the export over CLUB.VDK.LCK, a FAKE file\n"},
      {{"--export", "CLUB", "CLUB.VDK.new"}, 1, "FAKE: will not write the export over CLUB.VDK.new, a FAKE file\n"},
      {{"--export", "CLUB", "no/such/folder.csv"}, 1,
       "FAKE: creating no/such/folder.csv." + std::to_string(::getpid()) +
           ".new: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    ModeRun result = run(program, c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.back();
    EXPECT_EQ(result.err, c.err) << c.arguments.back();
    EXPECT_EQ(result.out, "") << c.arguments.back();
  }
  writeFileBytes("broken.csv", "fail");
  EXPECT_EQ(run(program, {"--import", "CLUB", "broken.csv"}).err, "FAKE: FILE.X is broken\n");
  EXPECT_TRUE(program.imported.empty());
}

}  // namespace
