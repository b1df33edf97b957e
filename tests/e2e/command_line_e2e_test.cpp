// The command-line modes of the real programs: --help and --version of all of them, and a
// round trip of a database through TOLVFILE --export and --import.
#include <gtest/gtest.h>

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
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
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
