// VONDRIK --print-report and --print-card against the screens: the same card file, report and
// answers give the bytes of the report generator's print run and of PRINT CARDS; the checks
// the screens make of their answers are the command line's too.
#include <gtest/gtest.h>

#include "cards/card_transfer.h"
#include "cards/screens.h"
#include "sessions/card_report_support.h"
#include "storage/file_lock.h"
#include "support/mode_run.h"

namespace {

// Cards filled in from the form "NAME: [17]" and "CITY: [10]", with keywords and values.
std::string formCard(const std::string& name, const std::string& city, const std::string& amount) {
  return cardBytes(fit("NAME: [" + fit(name, 17) + "]", 80) + fit("CITY: [" + fit(city, 10) + "]", 80),
                   {"CUSTOMER", "AMOUNT"}, {name.substr(0, 15), amount});
}

class CardPrintModes : public CardsSession {
 protected:
  void SetUp() override {
    writeFileBytes("NOTES.VDK", formCard("ALICE ADAMS", "BERLIN", "120") + formCard("BOB", "OSLO", "7.5") +
                                    formCard("CAROL", "ROMA", "33") + formCard("DAVE", "BERN", "1"));
    // A heading and the date with card 1, the card number, a field, a formula and the page.
    writeFileBytes("SALES.RPT", rpt("H", "", "0", "Y", "CUSTOMERS") + rpt("D", "", "40", "Y") +
                                    rpt("R", "", "0", "N") + rpt("NAME:", "N", "6", "S") +
                                    rpt("CITY:", "Y", "30", "Y") + rpt("C", "", "50", "Y", "V2*2") +
                                    rpt("F", "", "0", "N"));
  }

  // The report generator's print run for the keys after the mode letter.
  std::string reportScreen(const std::function<void(ScriptedTerminal&)>& keys) {
    TestConsole t(cardsStyle());
    CardsState screenState;
    screenState.currentCardFile = "NOTES";
    t.terminal.type("P");
    keys(t.terminal);
    t.runUntilScriptEnds([&] { reportGeneratorScreen(t.con, screenState); });
    EXPECT_EQ(t.terminal.beeps(), 0);
    return t.printer.bytes();
  }

  ModeRun runMode(std::vector<std::string> arguments) {
    CommandLineModes modes = cardManagerModes();
    modes.otherModes = cardPrintModes(&tc.clock);
    arguments.insert(arguments.end(), {"--printer", "cli.prn"});
    ModeRun run = runModes(modes, arguments);
    EXPECT_EQ(run.out, "");
    return run;
  }

  void expectSameBytes(const std::string& screen, const std::string& what) {
    ASSERT_FALSE(screen.empty()) << what;
    std::string printed = readFileBytes("cli.prn");
    EXPECT_TRUE(printed == screen) << what << ":\n" << visiblePrint(printed) << "instead of\n"
                                   << visiblePrint(screen);
    std::filesystem::remove("cli.prn");
  }
};

TEST_F(CardPrintModes, AReportIsTheReportGeneratorsPrintRun) {
  struct Case {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    std::vector<std::string> options;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"all cards", [](ScriptedTerminal& k) { k.type("SALES").enter().enter().enter().enter(); }, {},
       "NOTES.VDK: 4 cards, report SALES.RPT"},
      {"cards 2 to 3 in condensed print",
       [](ScriptedTerminal& k) { k.type("SALES").enter().type("2").enter().type("3").enter().type("Y"); },
       {"--first", "2", "--last", "3", "--condensed"}, "NOTES.VDK: 2 cards, report SALES.RPT, condensed"},
      {"from card 3, condensed", [](ScriptedTerminal& k) { k.type("SALES").enter().type("3").enter().enter().type("Y"); },
       {"--first=3", "--condensed"}, "NOTES.VDK: 2 cards, report SALES.RPT, condensed"},
  };
  for (const Case& c : cases) {
    std::string screen = reportScreen(c.keys);
    std::vector<std::string> arguments = {"--print-report", "notes", "sales"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, c.line + ", to cli.prn\n") << c.what;
    expectSameBytes(screen, c.what);
  }
}

TEST_F(CardPrintModes, ACardIsPrintCardsPrintout) {
  for (bool formFeed : {false, true}) {
    TestConsole t(cardsStyle());
    t.terminal.type("3").enter().fkey(4).type(formFeed ? "Y" : "N");
    CardsState screenState;
    screenState.currentCardFile = "NOTES";
    t.runUntilScriptEnds([&] { printCardScreen(t.con, screenState); });
    std::vector<std::string> arguments = {"--print-card", "NOTES", "3"};
    if (formFeed) arguments.push_back("--form-feed");
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "NOTES.VDK: card 3, to cli.prn\n");
    expectSameBytes(t.printer.bytes(), formFeed ? "with a form feed" : "without one");
  }
}

TEST_F(CardPrintModes, WhatTheScreensRefuseIsRefused) {
  const std::string usage = "Try \"VONDRIK --help\" for more information.\n";
  struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Refusal> refusals = {
      {{"--print-report", "NONE", "SALES"}, 1, "VONDRIK: NONE.VDK not found\n"},
      {{"--print-report", "NOTES", "WEEKLY"}, 1, "VONDRIK: WEEKLY.RPT not found\n"},
      {{"--print-report", "NOTES", "SALES", "--first", "0"}, 1, "VONDRIK: --first 0: cards are numbered from 1\n"},
      {{"--print-report", "NOTES", "SALES", "--last", "5"}, 1, "VONDRIK: --last 5: NOTES.VDK has 4 cards\n"},
      {{"--print-report", "NOTES", "SALES", "--first", "3", "--last", "2"}, 1,
       "VONDRIK: --last 2: before the first card printed, 3\n"},
      {{"--print-report", "NOTES"}, 2, "VONDRIK: --print-report needs a report name\n" + usage},
      {{"--print-card", "NOTES", "5"}, 1, "VONDRIK: card 5: NOTES.VDK has 4 cards\n"},
      {{"--print-card", "NOTES", "0"}, 1, "VONDRIK: card 0: NOTES.VDK has 4 cards\n"},
      {{"--print-card", "NOTES", "x"}, 2, "VONDRIK: \"x\" is not a card number\n" + usage},
      {{"--print-card", "NOTES"}, 2, "VONDRIK: --print-card needs a card number\n" + usage},
  };
  for (const Refusal& r : refusals) {
    ModeRun run = runMode(r.arguments);
    EXPECT_EQ(run.status, r.status) << r.arguments.back() << ": " << run.err;
    EXPECT_EQ(run.err, r.err);
  }
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
  EXPECT_FALSE(std::filesystem::exists("NONE.VDK"));
}

TEST_F(CardPrintModes, ACardFileThatASessionHoldsIsRefused) {
  FileLock session;
  ASSERT_TRUE(session.tryLock("NOTES.VDK", 1));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--print-report", "NOTES", "SALES"}, {"--print-card", "NOTES", "1"}}) {
    ModeRun run = runMode(arguments);
    EXPECT_EQ(run.status, 1) << arguments[0];
    EXPECT_EQ(run.err, "VONDRIK: NOTES is in use by another program.\n");
  }
  EXPECT_FALSE(std::filesystem::exists("cli.prn"));
}

}  // namespace
