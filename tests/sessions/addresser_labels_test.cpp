// Scripted sessions of "PRINT MAILING LABLES": the questions with their refusals and remembered
// answers, and the printer's bytes of the three layouts against golden files
// (tests/fixtures/addresser).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addresser/settings_file.h"
#include "sessions/addresser_session.h"
#include "storage/files.h"
#include "support/golden_print.h"

namespace {

// Six records for the layouts: with and without a second address line, a blank record, one with
// only a city, the ZIP forms "12345     ", "12345-6789" and "12345-0000", and one without a city.
std::vector<Address> labelAddresses() {
  return {
      {"JOHN SMITH", "ACME TOOLS", "12 MAIN ST", "", "SPRINGFIELD, IL", "12345", "(217)555-0101"},
      {"MARY JONES", "BLUE SKY INC", "400 OAK AVE", "SUITE 9", "DAYTON, OH", "12345-6789",
       "(937)555-0102"},
      {},
      {"", "", "", "", "CITYONLY, ST", "99999", ""},
      {"PETER BROWN", "CORNER SHOP", "7 ELM RD", "", "AUSTIN, TX", "12345-0000", ""},
      {"NO CITY", "", "1 NOWHERE", "", "", "", ""},
  };
}

// Settings with the return address and the given numbers: TAB1, TAB2, TAB3, top lines, rows
// per page.
Settings settingsWith(std::array<double, SETTING_NUMBERS> numbers) {
  Settings s;
  s.returnAddress = {"TOLVANE INC", "1 HARBOUR WAY", "SUITE 100", "BERGEN, NO 5003"};
  s.numbers = numbers;
  return s;
}

class LabelPrinting : public AddresserSession {
 protected:
  // Writes the address file and the settings file, and loads the settings as start-up does.
  void prepare(const std::vector<Address>& addresses, const Settings* settings) {
    useAddressFile(addressFileBytes(addresses));
    if (settings) saveSettings(*settings);
    state.settings = loadSettings();
  }

  // Runs the print screen with the keys; returns the printer's bytes.
  std::string printWith(const std::function<void(ScriptedTerminal&)>& keys) {
    TestConsole t(addresserStyle());
    keys(t.terminal);
    t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
    beeps = t.terminal.beeps();
    jobs = t.printer.jobs();
    screen = t.screenText();
    return t.printer.bytes();
  }

  int beeps = 0;
  int jobs = 0;
  std::string screen;
};

// The whole range, the type, and F4 (with ENTER for the closing pause of L and E).
std::function<void(ScriptedTerminal&)> allRecordsAs(const std::string& type) {
  return [type](ScriptedTerminal& k) { k.enter().enter().type(type).fkey(4).enter(); };
}

TEST_F(LabelPrinting, OneAcrossLabelsAreSixLinesAtTheMarginAfterTheTopLines) {
  Settings settings = settingsWith({5, 0, 0, 2, 0});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith(allRecordsAs("L"));
  expectGoldenPrint("addresser", "one_across.prn", bytes);
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(beeps, 0);
}

TEST_F(LabelPrinting, EnvelopesWithAutomaticFeedAndTheReturnAddress) {
  Settings settings = settingsWith({30, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith([](ScriptedTerminal& k) {
    k.enter().enter().type("E").type("A").type("Y").fkey(4).enter();
  });
  expectGoldenPrint("addresser", "envelopes_automatic.prn", bytes);
  EXPECT_EQ(jobs, 1);
}

TEST_F(LabelPrinting, ManualFeedWaitsForEachEnvelopeAndF1StopsBeforeIt) {
  Settings settings = settingsWith({30, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith([](ScriptedTerminal& k) {
    // Two envelopes inserted (a letter, then ENTER), F1 at the third.
    k.enter().enter().type("E").type("M").type("N").fkey(4);
    k.type("x").enter().fkey(1);
  });
  expectGoldenPrint("addresser", "envelopes_manual_stopped.prn", bytes);
  // Each envelope is a print job of its own, ended before the next one is asked for.
  EXPECT_EQ(jobs, 2);
  EXPECT_NE(screen.find("Press ENTER to continue."), std::string::npos) << screen;
}

TEST_F(LabelPrinting, ThreeAcrossWithFourRecordsAndAFormFeedAfterEveryRow) {
  Settings settings = settingsWith({1, 40, 80, 1, 1});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith(allRecordsAs("3"));
  expectGoldenPrint("addresser", "three_across_four.prn", bytes);
}

TEST_F(LabelPrinting, ThreeAcrossWithSixRecordsEndsWithARowOfEmptySlots) {
  std::vector<Address> six;
  for (int i = 1; i <= 6; ++i) {
    std::string n = std::to_string(i);
    six.push_back({"NAME " + n, "COMPANY " + n, n + " STREET", i % 2 ? "" : "FLOOR " + n,
                   "TOWN " + n + ", ST", "1000" + n, ""});
  }
  Settings settings = settingsWith({1, 40, 80, 0, 0});
  prepare(six, &settings);
  std::string bytes = printWith(allRecordsAs("3"));
  expectGoldenPrint("addresser", "three_across_six.prn", bytes);
}

TEST_F(LabelPrinting, ThreeAcrossSecondColumnBelowTheFirstLabelsEndMovesToANewLine) {
  Settings settings = settingsWith({1, 20, 60, 0, 0});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith(allRecordsAs("3"));
  expectGoldenPrint("addresser", "three_across_overlapping.prn", bytes);
}

TEST_F(LabelPrinting, WithoutSettingsThreeAcrossPrintsOneSlotPerLine) {
  prepare({labelAddresses()[0]}, nullptr);
  std::string bytes = printWith(allRecordsAs("3"));
  expectGoldenPrint("addresser", "three_across_without_settings.prn", bytes);
}

TEST_F(LabelPrinting, AHandWrittenHugeMarginOrCountPrintsAsTheLargestTheScreenTakes) {
  useAddressFile(addressFileBytes({labelAddresses()[0]}));
  auto printedWith = [&](const std::string& number) {
    writeFileBytes("COMPANY.DAT",
                   "\r\n\r\n\r\n\r\n" + number + "\r\n 0 \r\n 0 \r\n" + number + "\r\n 0 \r\n");
    state.settings = loadSettings();
    return printWith(allRecordsAs("L"));
  };
  const std::string largest = printedWith(" 999 ");
  const std::string huge = printedWith("9E9");
  // Compared whole, reported by size: a failure would otherwise print megabytes.
  EXPECT_TRUE(huge == largest) << huge.size() << " bytes instead of " << largest.size();
}

TEST_F(LabelPrinting, AnEmptyAddressFilePrintsOnlyWhatTheLayoutPrintsAroundTheRecords) {
  Settings settings = settingsWith({5, 40, 80, 2, 1});
  prepare({}, &settings);
  expectGoldenPrint("addresser", "one_across_empty.prn", printWith(allRecordsAs("L")));
  expectGoldenPrint("addresser", "three_across_empty.prn", printWith(allRecordsAs("3")));
  EXPECT_EQ(printWith([](ScriptedTerminal& k) {
              k.enter().enter().type("E").type("A").type("Y").fkey(4).enter();
            }),
            "");
  EXPECT_EQ(beeps, 0);
}

const std::string FIRST_QUESTION = "Start printing at what record (ENTER for 1): ";
const std::string LAST_QUESTION = "End printing at what record (ENTER for END): ";
const std::string TYPE_QUESTION = "Print to Lables, Envelopes or 3-across (L/E/3): ";

// The text shown in a question's field, right after the centred question.
std::string answerShown(TestConsole& t, int row, const std::string& question, int width) {
  return t.textAt(row, centerColumn(static_cast<int>(question.size())) + static_cast<int>(question.size()), width);
}

TEST_F(LabelPrinting, TheQuestionsAndTheirOfferedAnswers) {
  Settings settings = settingsWith({5, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  TestConsole t(addresserStyle());
  t.terminal.enter().enter().type("E").type("A").type("Y");
  t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
  EXPECT_TRUE(centredAt(t, 2, "PRINT MAILING LABLES"));
  EXPECT_TRUE(centredAt(t, 7, FIRST_QUESTION));
  EXPECT_EQ(answerShown(t, 7, FIRST_QUESTION, 5), "1    ");
  EXPECT_TRUE(centredAt(t, 8, LAST_QUESTION));
  EXPECT_EQ(answerShown(t, 8, LAST_QUESTION, 5), " 6   ");
  EXPECT_TRUE(centredAt(t, 10, TYPE_QUESTION));
  EXPECT_TRUE(centredAt(t, 12, "Feed type Manual or Automatic (M/A): "));
  EXPECT_TRUE(centredAt(t, 16, "Print return address? (Y/N) "));
  EXPECT_TRUE(centredAt(t, 20, "Press EXIT, BACK or PRINT"));
  EXPECT_EQ(t.terminal.beeps(), 0);
}

TEST_F(LabelPrinting, AFiveDigitCountIsOfferedWithoutItsSignBlankAndTypingOverItLeavesNoDigit) {
  std::string bytes;
  for (int i = 0; i < 12345; ++i) bytes += addressBytes({"NAME", "CO", "", "", "TOWN", "", ""});
  useAddressFile(bytes);
  TestConsole t(addresserStyle());
  t.terminal.enter();
  t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
  EXPECT_EQ(answerShown(t, 8, LAST_QUESTION, 6), "12345 ");

  TestConsole typed(addresserStyle());
  typed.terminal.enter().type("9").enter();
  typed.runUntilScriptEnds([&] { printLabelsScreen(typed.con, state); });
  EXPECT_EQ(answerShown(typed, 8, LAST_QUESTION, 6), "9     ");
}

TEST_F(LabelPrinting, ARefusedRangeNumberIsTakenNeitherAsValueNorAsOfferedText) {
  Settings settings = settingsWith({1, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  TestConsole t(addresserStyle());
  // Above the count, 0, not whole, F2: all refused; ENTER then keeps 1.
  t.terminal.type("9").enter().type("0").enter().type("1.5").enter().fkey(2);
  t.terminal.type("2").enter();
  // Below the first record: refused; F2 back to the first question, which offers "2".
  t.terminal.type("1").enter().fkey(2);
  t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
  EXPECT_EQ(t.terminal.beeps(), 5);
  // The first question is asked again, offering the number accepted before.
  EXPECT_EQ(answerShown(t, 7, FIRST_QUESTION, 5), "2\u2591\u2591\u2591\u2591");

  std::string bytes = printWith([](ScriptedTerminal& k) {
    k.type("9").enter().enter();               // refused, then ENTER keeps 1
    k.type("7").enter().type("2").enter();     // above the count, then 2
    k.type("L").fkey(4).enter();
  });
  EXPECT_EQ(beeps, 2);
  EXPECT_NE(bytes.find("JOHN SMITH"), std::string::npos);
  EXPECT_NE(bytes.find("MARY JONES"), std::string::npos);
  EXPECT_EQ(bytes.find("PETER BROWN"), std::string::npos);
}

TEST_F(LabelPrinting, EnterAtTheLastRecordBeepsWhileItIsBelowTheFirst) {
  Settings settings = settingsWith({1, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  std::string bytes = printWith([](ScriptedTerminal& k) {
    k.enter().type("2").enter();      // last 2
    k.fkey(2).fkey(2);                // from the type question back to the first
    k.type("5").enter();              // first 5, last still 2
    k.enter();                        // refused: 2 is below 5
    k.type("5").enter().type("L").fkey(4).enter();
  });
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(bytes.find("JOHN SMITH"), std::string::npos);
  EXPECT_NE(bytes.find("PETER BROWN"), std::string::npos);
}

TEST_F(LabelPrinting, TheAnswersAreRememberedFromOneRunToTheNext) {
  Settings settings = settingsWith({1, 0, 0, 0, 0});
  prepare(labelAddresses(), &settings);
  printWith([](ScriptedTerminal& k) {
    k.enter().enter().type("e").type("a").type("y").fkey(4).enter();
  });
  EXPECT_EQ(state.printType, "E");
  EXPECT_EQ(state.feedType, "A");
  EXPECT_EQ(state.returnAddressWanted, "Y");
  TestConsole t(addresserStyle());
  t.terminal.enter().enter().enter().enter().enter();
  t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
  EXPECT_EQ(answerShown(t, 10, TYPE_QUESTION, 1), "E");
  EXPECT_EQ(answerShown(t, 12, "Feed type Manual or Automatic (M/A): ", 1), "A");
  EXPECT_EQ(answerShown(t, 16, "Print return address? (Y/N) ", 1), "Y");
  EXPECT_TRUE(centredAt(t, 20, "Press EXIT, BACK or PRINT"));
  EXPECT_EQ(t.terminal.beeps(), 0);
}

TEST_F(LabelPrinting, WithoutASettingsFileTheReturnAddressIsNotAskedFor) {
  prepare(labelAddresses(), nullptr);
  TestConsole t(addresserStyle());
  t.terminal.enter().enter().type("E").type("M");
  t.runUntilScriptEnds([&] { printLabelsScreen(t.con, state); });
  EXPECT_EQ(t.row(16), "");
  EXPECT_TRUE(centredAt(t, 20, "Press EXIT, BACK or PRINT"));
  EXPECT_FALSE(fileExists(SETTINGS_FILE));
}

TEST_F(LabelPrinting, OtherKeysBeepAndBackFromPrintGoesToTheType) {
  prepare(labelAddresses(), nullptr);
  std::string bytes = printWith([](ScriptedTerminal& k) {
    k.enter().enter().type("X").fkey(3).type("L");   // two refusals at the type
    k.fkey(6).enter().fkey(2);                       // F6 and ENTER are not PRINT; F2 is back
    k.type("3").fkey(4);
  });
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(bytes.substr(0, 2), "\x1b\x0f");
}

}  // namespace
