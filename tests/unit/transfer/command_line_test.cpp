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
      if (text.find("warn") != std::string_view::npos) problems.warn(3, "odd value");
      if (problems.empty()) {
        imported.push_back(r.name + "/" + r.format + ": " + std::string(text));
        std::string options = std::string(r.strict ? " strict" : "") + (r.keepDuplicates ? " keep" : "") +
                              (r.separator ? std::string(" separator ") + r.separator : "");
        if (!options.empty()) imported.back() += options;
        problems.setSummary(importSummary(r.name + ".VDK", "1 card added", problems));
      }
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

TEST(CommandLine, TheFullScreenProgramStartsWithTheArgumentsItTakes) {
  FakeProgram program;
  EXPECT_FALSE(run(program, {}).status);
  program.modes.screenArguments = 1;
  EXPECT_FALSE(run(program, {"NOTES"}).status);
}

// Refused before the program looks for a terminal: an option it does not know, or a plain
// argument more than the screens take (with the usage lines of the help).
TEST(CommandLine, StrayArgumentsAndOptionsAreRefusedWithStatus2) {
  struct Case {
    size_t screenArguments;
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0, {"somefile"}, "FAKE: unexpected argument \"somefile\"\nUsage: FAKE\n       FAKE NAME\n"},
      {1, {"NOTES", "extra"}, "FAKE: unexpected argument \"extra\"\nUsage: FAKE\n       FAKE NAME\n"},
      {0, {"-x"}, "FAKE: unknown option \"-x\"\n"},
      {1, {"NOTES", "-x"}, "FAKE: unknown option \"-x\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    FakeProgram program;
    program.modes.help = "Usage: FAKE\n       FAKE NAME\n\nWhat it does.\n";
    program.modes.screenArguments = c.screenArguments;
    ModeRun refused = run(program, c.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.substr(0, c.message.size()), c.message);
    EXPECT_EQ(refused.out, "");
  }
}

// -h is --help, and either of them anywhere asks for the help, a mode's arguments or not.
TEST(CommandLine, HelpWhereverItStands) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-h"}, {"--import", "--help", "x"}, {"NOTES", "-h"},
        {"--export", "-h"}, {"a", "b", "--help"}}) {
    SCOPED_TRACE(arguments.back());
    FakeProgram program;
    ModeRun help = run(program, arguments);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: FAKE\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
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

TEST(CommandLine, ImportReadsOtherTextFormsAndTakesItsOptions) {
  TestDir dir;
  FakeProgram program;
  program.modes.importOptions = {"--keep-duplicates", "--separator"};
  // UTF-16 with its mark, and CR CR LF line ends, reach the program as UTF-8 with LF.
  writeFileBytes("in.vcf", std::string("\xFF\xFE" "B\0E\0G\0I\0N\0:\0\xE9\0\r\0\r\0\n\0", 22));
  ModeRun utf16 = run(program, {"--import", "club", "in.vcf"});
  EXPECT_EQ(utf16.status, 0);
  EXPECT_EQ(utf16.err, "CLUB.VDK: 1 card added, 0 warnings.\n");
  writeFileBytes("odd.vcf", std::string("\xFF\xFE" "B", 3));
  EXPECT_EQ(run(program, {"--import", "club", "odd.vcf"}).err, "odd.vcf: malformed UTF-16 text\n");

  EXPECT_EQ(run(program, {"--import", "club", "-", "--keep-duplicates", "--separator", ";"}, "a\r\r\nb").status, 0);
  EXPECT_EQ(run(program, {"--import", "club", "-", "--separator=tab", "--strict"}, "a").status, 0);
  EXPECT_EQ(program.imported, (std::vector<std::string>{"CLUB/vcard: BEGIN:\xC3\xA9\n", "CLUB/csv: a\nb keep separator ;",
                                                        "CLUB/csv: a strict separator \t"}));
  // A warning is counted in the summary; under --strict it is an error and nothing is added.
  EXPECT_EQ(run(program, {"--import", "club", "-"}, "warn").err,
            "stdin:3: warning: odd value\nCLUB.VDK: 1 card added, 1 warning.\n");
  ModeRun strict = run(program, {"--import", "club", "-", "--strict"}, "warn");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, "stdin:3: odd value\n");

  const std::string tryHelp = "Try \"FAKE --help\" for more information.\n";
  EXPECT_EQ(run(program, {"--import", "club", "-", "--separator", "x"}).err,
            "FAKE: unknown separator \"x\": comma, semicolon, tab or |\n" + tryHelp);
  EXPECT_EQ(run(program, {"--export", "club", "--strict"}).err, "FAKE: unknown option \"--strict\"\n" + tryHelp);
  program.modes.importOptions.clear();
  EXPECT_EQ(run(program, {"--import", "club", "-", "--keep-duplicates"}).err,
            "FAKE: unknown option \"--keep-duplicates\"\n" + tryHelp);
}

TEST(CommandLine, AnExportIsNotWrittenThroughALinkToAFileOfTheProgram) {
  TestDir dir;
  FakeProgram program;
  writeFileBytes("CLUB.VDK", "cards");
  writeFileBytes("CLUB.VDK.LCK", "");
  struct Case {
    std::string link;
    std::string leadsTo;
  };
  const std::vector<Case> cases = {
      {"out.csv", "CLUB.VDK"},
      {"lock.csv", "CLUB.VDK.LCK"},
      {"abs.csv", (dir.path() / "CLUB.VDK").string()},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::symlink(c.leadsTo.c_str(), c.link.c_str()), 0);
    ModeRun result = run(program, {"--export", "CLUB", c.link});
    EXPECT_EQ(result.status, 1) << c.link;
    EXPECT_EQ(result.err, "FAKE: will not write the export over " + c.link + ", a FAKE file\n") << c.link;
  }
  EXPECT_EQ(readFileBytes("CLUB.VDK"), "cards");
  EXPECT_EQ(readFileBytes("CLUB.VDK.LCK"), "");
  // A link to any other file is written behind, as before.
  writeFileBytes("other.txt", "old");
  ASSERT_EQ(::symlink("other.txt", "plain.csv"), 0);
  EXPECT_EQ(run(program, {"--export", "CLUB", "plain.csv"}).status, 0);
  EXPECT_NE(readFileBytes("other.txt"), "old");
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
