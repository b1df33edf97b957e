// TOLVADDR --print-labels and --print-envelopes against the Print screen: the same address file,
// COMPANY.DAT and answers give the same printer bytes; the checks the screen makes of its
// answers are the command line's too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addresser/address_transfer.h"
#include "addresser/settings_file.h"
#include "sessions/addresser_session.h"
#include "support/golden_print.h"
#include "support/mode_run.h"

namespace {

// Records with and without a second address line, a blank one, one with only a city and one
// without a city, so that every layout passes over some of them.
std::vector<Address> mixedAddresses() {
  return {
      {"JOHN SMITH", "ACME TOOLS", "12 MAIN ST", "", "SPRINGFIELD, IL", "12345", "(217)555-0101"},
      {"MARY JONES", "BLUE SKY INC", "400 OAK AVE", "SUITE 9", "DAYTON, OH", "12345-6789", ""},
      {},
      {"", "", "", "", "CITYONLY, ST", "99999", ""},
      {"PETER BROWN", "CORNER SHOP", "7 ELM RD", "", "AUSTIN, TX", "12345-0000", ""},
      {"NO CITY", "", "1 NOWHERE", "", "", "", ""},
      {"ANNA LEE", "", "5 BAY RD", "APT 2", "BERGEN, NO", "5003", ""},
  };
}

class LabelPrintModes : public AddresserSession {
 protected:
  void SetUp() override {
    useAddressFile(addressFileBytes(mixedAddresses()));
    Settings settings;
    settings.returnAddress = {"TOLVANE INC", "1 HARBOUR WAY", "SUITE 100", "BERGEN, NO 5003"};
    settings.numbers = {4, 30, 60, 2, 1};
    saveSettings(settings);
    state.settings = loadSettings();
  }

  // The Print screen's bytes for the keys.
  std::string screenPrint(const std::function<void(ScriptedTerminal&)>& keys) {
    TestConsole t(addresserStyle());
    keys(t.terminal);
    t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
    return t.printer.bytes();
  }

  ModeRun runMode(const std::vector<std::string>& arguments) {
    ModeRun run = runModes(addresserModes(), arguments);
    EXPECT_EQ(run.out, "");
    return run;
  }
};

struct SameJob {
  const char* what;
  std::function<void(ScriptedTerminal&)> keys;
  std::vector<std::string> options;
  std::string line;  // what standard error says, before ", to cli.prn"
};

TEST_F(LabelPrintModes, TheCommandLinePrintsTheBytesOfThePrintScreen) {
  const std::vector<SameJob> jobs = {
      {"labels one across", [](ScriptedTerminal& k) { k.enter().enter().type("L").fkey(4).enter(); },
       {}, "TEST.ADR: 5 labels, 1 across"},
      {"labels one across, records 2 to 5",
       [](ScriptedTerminal& k) { k.type("2").enter().type("5").enter().type("L").fkey(4).enter(); },
       {"--first", "2", "--last", "5"}, "TEST.ADR: 2 labels, 1 across"},
      {"labels three across", [](ScriptedTerminal& k) { k.enter().enter().type("3").fkey(4); },
       {"--across", "3"}, "TEST.ADR: 5 labels, 3 across"},
      {"labels three across from record 4",
       [](ScriptedTerminal& k) { k.type("4").enter().enter().type("3").fkey(4); },
       {"--across=3", "--first=4"}, "TEST.ADR: 3 labels, 3 across"},
  };
  const std::vector<SameJob> envelopes = {
      {"envelopes with the return address",
       [](ScriptedTerminal& k) { k.enter().enter().type("E").type("A").type("Y").fkey(4).enter(); },
       {"--return-address"}, "TEST.ADR: 5 envelopes with the return address"},
      {"envelopes without it, up to record 2",
       [](ScriptedTerminal& k) { k.enter().type("2").enter().type("E").type("A").type("N").fkey(4).enter(); },
       {"--last", "2"}, "TEST.ADR: 2 envelopes"},
  };
  auto compare = [&](const SameJob& job, const std::string& mode) {
    std::string screen = screenPrint(job.keys);
    ASSERT_FALSE(screen.empty()) << job.what;
    std::filesystem::remove("cli.prn");
    std::vector<std::string> arguments = {mode, "test", "--printer", "cli.prn"};
    arguments.insert(arguments.end(), job.options.begin(), job.options.end());
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, 0) << job.what << ": " << run.err;
    EXPECT_EQ(run.err, job.line + ", to cli.prn\n") << job.what;
    std::string printed = readFileBytes("cli.prn");
    EXPECT_TRUE(printed == screen) << job.what << ":\n" << visiblePrint(printed) << "instead of\n"
                                   << visiblePrint(screen);
  };
  for (const SameJob& job : jobs) compare(job, "--print-labels");
  for (const SameJob& job : envelopes) compare(job, "--print-envelopes");
}

TEST_F(LabelPrintModes, WithoutAPrinterOptionTheJobGoesWhereTolvanePrinterSays) {
  std::string screen = screenPrint([](ScriptedTerminal& k) { k.enter().enter().type("L").fkey(4).enter(); });
  ::unsetenv("TOLVANE_PRINTER");
  EXPECT_EQ(runMode({"--print-labels", "TEST"}).err, "TEST.ADR: 5 labels, 1 across, to PRINTER.OUT\n");
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), screen);
  ::setenv("TOLVANE_PRINTER", "env.prn", 1);
  EXPECT_EQ(runMode({"--print-labels", "TEST"}).status, 0);
  // --printer stands in for the setting for this run only.
  EXPECT_EQ(runMode({"--print-labels", "TEST", "--printer", "given.prn"}).status, 0);
  ::unsetenv("TOLVANE_PRINTER");
  EXPECT_EQ(readFileBytes("env.prn"), screen);
  EXPECT_EQ(readFileBytes("given.prn"), screen);
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), screen);
}

TEST_F(LabelPrintModes, RefusalsNameTheOptionAndPrintNothing) {
  struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::string usage = "Try \"TOLVADDR --help\" for more information.\n";
  const std::vector<Refusal> refusals = {
      {{"--print-labels", "TEST", "--first", "0"}, 1, "TOLVADDR: --first 0: TEST.ADR has 7 records\n"},
      {{"--print-labels", "TEST", "--first", "8"}, 1, "TOLVADDR: --first 8: TEST.ADR has 7 records\n"},
      {{"--print-labels", "TEST", "--last", "9"}, 1, "TOLVADDR: --last 9: TEST.ADR has 7 records\n"},
      {{"--print-labels", "TEST", "--first", "5", "--last", "4"}, 1,
       "TOLVADDR: --last 4 is before the first record printed, 5\n"},
      {{"--print-envelopes", "TEST", "--last", "1.5"}, 2,
       "TOLVADDR: --last needs a whole number, not \"1.5\"\n" + usage},
      {{"--print-labels", "TEST", "--across", "2"}, 2,
       "TOLVADDR: --across takes 1 or 3, not \"2\"\n" + usage},
      {{"--print-labels", "TEST", "--first"}, 2, "TOLVADDR: --first needs a value\n" + usage},
      {{"--print-labels"}, 2, "TOLVADDR: --print-labels needs an address file name\n" + usage},
      {{"--print-labels", "TEST", "OTHER"}, 2, "TOLVADDR: too many arguments after --print-labels\n" + usage},
      {{"--print-envelopes", "TEST", "--across", "3"}, 2, "TOLVADDR: unknown option \"--across\"\n" + usage},
      {{"--print-labels", "../TEST"}, 2,
       "TOLVADDR: \"../TEST\" is not a address file name: at most 8 characters, without an extension "
       "or a folder\n" + usage},
      {{"--print-labels", "NONE"}, 1, "TOLVADDR: NONE.ADR not found\n"},
  };
  for (const Refusal& r : refusals) {
    std::vector<std::string> arguments = r.arguments;
    arguments.insert(arguments.end(), {"--printer", "cli.prn"});
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, r.status) << arguments[0] << " " << arguments[1] << ": " << run.err;
    EXPECT_EQ(run.err, r.err);
  }
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
  // A missing address file is not created, nor its lock file.
  EXPECT_FALSE(std::filesystem::exists("NONE.ADR"));
  EXPECT_FALSE(std::filesystem::exists("NONE.ADR.LCK"));
}

TEST_F(LabelPrintModes, TheReturnAddressNeedsTheSettingsFileAsOnTheScreen) {
  std::filesystem::remove(SETTINGS_FILE);
  ModeRun run = runMode({"--print-envelopes", "TEST", "--return-address", "--printer", "cli.prn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "TOLVADDR: --return-address: there is no COMPANY.DAT to take the return address from\n");
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
}

TEST_F(LabelPrintModes, AnAddressFileThatASessionHoldsIsRefused) {
  FileLock session;
  ASSERT_TRUE(session.tryLock("TEST.ADR", 1));
  ModeRun run = runMode({"--print-labels", "TEST", "--printer", "cli.prn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "TOLVADDR: TEST is in use by another program.\n");
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
}

}  // namespace
