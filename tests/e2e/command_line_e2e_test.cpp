// The command-line modes of the real programs: --help and --version of all of them, a round
// trip of a database through TOLVFILE --export and --import, and TOLVADDR --import of other
// programs' address books.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/harness.h"
#include "support/program_run.h"
#include "support/tolvfile_records.h"

namespace {

TEST(CommandLineE2e, EveryProgramHasHelpAndVersion) {
  TestDir dir;
  // The help ends by naming the installed manual and the manual page; the folder is the one
  // the build installs into, so its line is as long as the install prefix makes it.
  const std::string folder = TOLVANE_INSTALL_PREFIX "/share/tolvane";
  for (std::string program : {"TOLVFILE", "TOLVADDR", "VONDRIK", "SORTER", "PRN2PDF"}) {
    ProgramRun help = runProgram(program, {"--help"});
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_EQ(help.out.rfind("Usage: " + program, 0), 0u) << program << ": " << help.out;
    EXPECT_EQ(help.err, "") << program;
    const std::string manual = "Manual: INSTRUCT.DOC (" + folder + "), man " + program + "\n";
    ASSERT_GE(help.out.size(), manual.size()) << program;
    EXPECT_EQ(help.out.substr(help.out.size() - manual.size()), manual) << program;
    std::istringstream lines(help.out.substr(0, help.out.size() - manual.size()));
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 79u) << program << ": " << line;
    ProgramRun version = runProgram(program, {"--version"});
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out, program + " (TOLVANE record-keeping suite) 1.0\n") << program;
    ProgramRun shortHelp = runProgram(program, {"-h"});
    EXPECT_EQ(shortHelp.status, 0) << program;
    EXPECT_EQ(shortHelp.out, help.out) << program;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The command line is checked before the terminal (these runs have none): a stray argument is
// a wrong command line, not a missing terminal.
TEST(CommandLineE2e, StrayArgumentsAreRefusedBeforeTheTerminalIsLookedFor) {
  TestDir dir;
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    int status;
    std::string errorStart;
  };
  const std::vector<Case> cases = {
      {"TOLVADDR", {"somefile", "extra"}, 2, "TOLVADDR: unexpected argument \"somefile\"\nUsage: TOLVADDR\n"},
      {"TOLVFILE", {"x"}, 2, "TOLVFILE: unexpected argument \"x\"\nUsage: TOLVFILE\n"},
      {"VONDRIK", {"NOTES", "MORE"}, 2, "VONDRIK: unexpected argument \"MORE\"\nUsage: VONDRIK"},
      {"TOLVFILE", {"-x"}, 2, "TOLVFILE: unknown option \"-x\""},
      {"VONDRIK", {"NOTES"}, 1, "VONDRIK: needs a terminal"},
      {"TOLVADDR", {"--import", "--help", "x"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.arguments.front());
    ProgramRun run = runProgram(c.program, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart) << run.err;
  }
}

TEST(CommandLineE2e, TolvfileExportsAndImportsADatabase) {
  TestDir dir;
  const std::string layout = layoutRecord("NAME", "C", "8") + layoutRecord("SUM", "N", "5") +
                             layoutRecord("DAY", "D", "10");
  const std::string data = "ANNA    12.5 01-02-2003BO      -1   12-31-1999";
  writeFileBytes("CLUB.KV1", layout);
  writeFileBytes("CLUB.KV2", data);

  ProgramRun exported = runProgram("TOLVFILE", {"--export", "club"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "NAME,SUM,DAY\r\nANNA,12.5,01-02-2003\r\nBO,-1,12-31-1999\r\n");
  EXPECT_EQ(runProgram("TOLVFILE", {"--export", "CLUB", "club.csv"}).status, 0);
  EXPECT_EQ(readFileBytes("club.csv"), exported.out);

  writeFileBytes("COPY.KV1", layout);
  ProgramRun imported = runProgram("TOLVFILE", {"--import", "COPY", "-"}, "club.csv");
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(readFileBytes("COPY.KV2"), data);

  writeFileBytes("bad.csv", "NAME,SUM\nCARL,1x\n");  // the numeric mask takes a letter first only
  ProgramRun refused = runProgram("TOLVFILE", {"--import", "COPY", "bad.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "bad.csv:2: column \"SUM\": \"1x\" is not a number (a sign or a letter, then digits, "
                         "\"-\", \".\" and \"/\")\n");
  EXPECT_EQ(readFileBytes("COPY.KV2"), data);
}

TEST(CommandLineE2e, AnImportPastTheFileSizeLimitFailsAndLeavesTheDatabase) {
  // Past the limit a write fails as on a full disk; the program reports it instead of being
  // ended by the signal.
  TestDir dir;
  writeFileBytes("BIG.KV1", layoutRecord("NAME", "C", "60"));
  writeFileBytes("BIG.KV2", std::string(60, 'A'));
  std::string csv = "NAME\n";
  for (int i = 0; i < 1000; ++i) csv += "ROW" + std::to_string(i) + "\n";
  writeFileBytes("rows.csv", csv);
  ProgramRun refused = runProgram("TOLVFILE", {"--import", "BIG", "rows.csv"}, "/dev/null", 8192);
  EXPECT_EQ(refused.status, 1) << "ended by a signal when -1";
  EXPECT_NE(refused.err, "");
  EXPECT_EQ(readFileBytes("BIG.KV2"), std::string(60, 'A'));
}

}  // namespace

namespace {

// The real TOLVADDR on a phone's vCard 2.1 export and an Outlook CSV export (Windows-1252): the
// summary line on success, and --strict refusing both, writing nothing.
TEST(CommandLineE2e, TolvaddrImportsAddressBooksOfOtherProgramsAndStrictRefusesThem) {
  TestDir dir;
  const std::string fixtures = std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/addresser/import/";
  for (std::string file : {"phone_21.vcf", "outlook.csv"}) {
    writeFileBytes(file, readFileBytes(fixtures + file));
    ProgramRun strict = runProgram("TOLVADDR", {"--import", "STRICT", file, "--strict"});
    EXPECT_EQ(strict.status, 1) << file;
    EXPECT_EQ(strict.err.find("warning"), std::string::npos) << file << ": " << strict.err;
    EXPECT_FALSE(std::filesystem::exists("STRICT.ADR")) << file;
  }
  ProgramRun phone = runProgram("TOLVADDR", {"--import", "LIST", "phone_21.vcf"});
  EXPECT_EQ(phone.status, 0) << phone.err;
  EXPECT_NE(phone.err.find("\nLIST.ADR: 3 addresses added, 0 duplicates skipped, 7 warnings.\n"), std::string::npos)
      << phone.err;
  ProgramRun outlook = runProgram("TOLVADDR", {"--import", "LIST", "outlook.csv"});
  EXPECT_EQ(outlook.status, 0) << outlook.err;
  EXPECT_NE(outlook.err.find("\nLIST.ADR: 2 addresses added, 0 duplicates skipped, 3 warnings.\n"), std::string::npos)
      << outlook.err;
  EXPECT_EQ(readFileBytes("LIST.ADR").size(), 5u * 240);
  // The same file again: every address is skipped.
  ProgramRun again = runProgram("TOLVADDR", {"--import", "LIST", "outlook.csv"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("LIST.ADR: 0 addresses added, 2 duplicates skipped, 5 warnings.\n"), std::string::npos)
      << again.err;
  EXPECT_EQ(readFileBytes("LIST.ADR").size(), 5u * 240);
}

}  // namespace
