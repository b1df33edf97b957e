// The print run of card reports: every line type, template-field items, formulas and the page
// layout, checked against golden printer files; and the questions before a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "cards/report_run.h"
#include "sessions/card_report_support.h"
#include "storage/files.h"

namespace {

using Keys = std::function<void(ScriptedTerminal&)>;

// A card filled in from the form "NAME: [17]" on line 1 and "CITY: [10]" on line 2.
std::string formCard(const std::string& name, const std::string& city,
                     const std::vector<std::string>& values = {}) {
  return cardBytes(
      fit("NAME: [" + fit(name, 17) + "]", 80) + fit("CITY: [" + fit(city, 10) + "]", 80), {},
      values);
}

std::string threeForms() {
  return formCard("ALICE ADAMS", "BERLIN") + formCard("BOB", "OSLO") + formCard("CAROL", "ROMA");
}

// n cards of the form, named PERSON 1 .. PERSON n.
std::string forms(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += formCard("PERSON " + std::to_string(i), "TOWN");
  return bytes;
}

class ReportPrint : public CardsSession {
 protected:
  // Prints the report lines over cards first .. last of the card file NOTES; the keys are
  // what the keyboard holds meanwhile. Returns the printer's bytes.
  std::string printed(const std::string& cards, const std::string& report, long first, long last,
                      bool condensed = false, const Keys& keysMeanwhile = nullptr) {
    writeFileBytes("NOTES.VDK", cards);
    writeFileBytes("SALES.RPT", report);
    state.reportName = "SALES";
    if (keysMeanwhile) keysMeanwhile(keys());
    ended = !tc.runUntilScriptEnds([&] { printReport(tc.con, state, first, last, condensed); });
    return tc.printer.bytes();
  }
  bool ended = false;  // the run came to its end (no key wait left it hanging)
};

const std::string END = "\x12\f";  // DC2 and a form feed end every run

int linesBeforeFirstFeed(const std::string& bytes) {
  std::string firstPage = bytes.substr(0, bytes.find('\f'));
  int lines = 0;
  for (size_t at = 0; (at = firstPage.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

}  // namespace

TEST_F(ReportPrint, HeadingWithCardOneAndAFieldOfEachCard) {
  std::string bytes = printed(
      threeForms(), rpt("H", "", "0", "Y", "ADDRESS LIST") + rpt("NAME:", "N", "0", "Y"), 1, 3);
  expectGoldenPrint("heading_and_names.prn", bytes);
  // The heading once; for cards 2 and 3 the H line still ends a line.
  EXPECT_EQ(bytes,
            "ADDRESS LIST\r\nALICE ADAMS      \r\n\r\nBOB              \r\n\r\n"
            "CAROL            \r\n" +
                END);
}

TEST_F(ReportPrint, FieldItemsWithAndWithoutTheirLabels) {
  std::string report = rpt("NAME:", "Y", "0", "Y") +   // the label, the bracket, 17, "]"
                       rpt("NAME:", "N", "5", "S") +   // the content without its trailing blanks
                       rpt("CITY:", "N", "0", "Y") +   // goes on after one blank
                       rpt("CITY:", "N", "30", "N") +  // the full width, the line goes on
                       rpt("T", "", "0", "Y", "|");
  expectGoldenPrint("field_items.prn", printed(threeForms(), report, 1, 2));
}

TEST_F(ReportPrint, FieldItemsThatAreNotOnTheCardPrintNothing) {
  std::string page = fit("NAME: [ALICE]", 80) + fit("HALF: closed] [later]", 80) +
                     fit("PLAIN [KEPT]", 80) + fit("OPEN: no bracket after this", 80);
  std::string report = rpt("ZIP:", "Y", "3", "N") +   // not on the card: only the tab is done
                       rpt("OPEN:", "N", "0", "N") +  // no "]" after the label
                       rpt("HALF:", "N", "0", "Y") +  // "]" but no "[" between: nothing
                       rpt("HALF:", "Y", "0", "Y") +  // ... and with the label: as found
                       rpt("PLAIN", "N", "0", "Y") +  // a name without ":" is looked up whole
                       rpt("NAME:", "N", "0", "Y");
  std::string bytes = printed(cardBytes(page), report, 1, 1);
  EXPECT_EQ(bytes, "  \r\nHALF: closed]\r\nKEPT\r\nALICE\r\n" + END);
}

TEST_F(ReportPrint, FormulasOverTheCardValues) {
  const std::vector<std::string> formulas = {"+F1+F2", "+F1-F2",   "+F1*F2", "+F1/F2",
                                             "+F1*2",  "+F1-5",    "-F1",    "+F0",
                                             "+F1*F3", "+F1*F3+5", "+F4"};
  std::string report;
  for (const std::string& f : formulas) report += rpt("C", "", "0", "Y", f);
  report += rpt("T", "", "0", "N", "AT 20:") + rpt("C", "", "20", "Y", "+F1");
  // Card 1: value 3 blank; card 2: value 3 = 0. Value 4 needs the thousands separators and
  // value 10 is 7.
  std::vector<std::string> one = {"10", "4", "", "1234567.891", "", "", "", "", "", "7"};
  std::vector<std::string> two = {"10", "4", "0", "-0.005", "", "", "", "", "", "1,250.00"};
  std::string bytes = printed(cardBytes("ONE", {}, one) + cardBytes("TWO", {}, two), report, 1, 2);
  expectGoldenPrint("formulas.prn", bytes);
  EXPECT_NE(bytes.find("        14.00\r\n         6.00\r\n        40.00\r\n         2.50\r\n"
                       "        20.00\r\n         5.00\r\n       -10.00\r\n         7.00\r\n"
                       "        10.00\r\n        15.00\r\n 1,234,567.89\r\n"),
            std::string::npos);
}

TEST_F(ReportPrint, RecordNumberPageNumberDateAndHeadingOverARange) {
  std::string report = rpt("#", "", "0", "Y") + rpt("H", "", "0", "Y", "LIST") +
                       rpt("D", "", "0", "Y") + rpt("R", "", "4", "Y");
  // Cards 2-5 of six: no heading and no date (card 1 is not in the range); their line ends
  // still count.
  expectGoldenPrint("range_2_to_5.prn", printed(forms(6), report, 2, 5));
  tc.printer.clear();
  EXPECT_EQ(printed(forms(2), report, 1, 2),
            "PAGE  1 \r\nLIST\r\n12-31-1990\r\n    1 \r\n\r\n\r\n\r\n    2 \r\n" + END);
}

TEST_F(ReportPrint, CardOneLinesKeepRoomOnEveryPage) {
  // Ten lines a card. Card 1 takes ten lines, so before card 6 the count is 50 and 10 + 50
  // passes 54: card 6 starts page 2. The page number prints with the first card of each page.
  std::string report = rpt("#", "", "0", "Y") + rpt("R", "", "0", "Y");
  for (int i = 0; i < 8; ++i) report += rpt("T", "", "0", "Y", "LINE " + std::to_string(i + 3));
  std::string bytes = printed(forms(7), report, 1, 7);
  expectGoldenPrint("first_card_lines.prn", bytes);
  size_t feed = bytes.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_EQ(bytes.substr(feed, 16), "\fPAGE  2 \r\n 6 \r\n");
  // Over cards 2-7 card 1 is not printed: card 7 starts with the count at 50 and no new page;
  // the page breaks only after its 55th line.
  tc.printer.clear();
  bytes = printed(forms(7), report, 2, 7);
  EXPECT_EQ(linesBeforeFirstFeed(bytes), 55);
}

TEST_F(ReportPrint, LineCountPastFiftyFourFeedsAPage) {
  std::string report = rpt("#", "", "0", "Y");
  for (int i = 0; i < 19; ++i) report += rpt("R", "", "0", "Y");
  // 20 lines a card from card 2 on (cards 2-4): the form feed comes after line 55.
  std::string bytes = printed(forms(4), report, 2, 4);
  EXPECT_EQ(linesBeforeFirstFeed(bytes), 55);
  EXPECT_EQ(bytes.substr(bytes.find('\f'), 11), "\f 4 \r\n 4 \r\n") << "card 4 goes on";
}

TEST_F(ReportPrint, PageFeedLineStartsANewPage) {
  std::string report = rpt("#", "", "0", "Y") + rpt("R", "", "0", "Y") + rpt("P", "", "1", "N");
  expectGoldenPrint("page_feed.prn", printed(forms(2), report, 1, 2));
}

TEST_F(ReportPrint, FullCard) {
  std::string page3 = fit("FIRST LINE", 80) + fit("", 80) + fit("THIRD", 80);
  std::string report =
      rpt("T", "", "0", "N", ">") + rpt("F", "", "1", "Y") + rpt("T", "", "0", "Y", "<");
  // A blank page prints one line, the three-line page three. The full card ends its own lines
  // and adds no line end after them: the next item starts the line after the card.
  expectGoldenPrint("full_card.prn", printed(cardBytes("") + cardBytes(page3), report, 1, 2));
}

TEST_F(ReportPrint, CondensedPrint) {
  std::string report = rpt("T", "", "0", "Y", "HELLO");
  std::string condensed = printed(cardBytes("X"), report, 1, 1, true);
  expectGoldenPrint("condensed.prn", condensed);
  tc.printer.clear();
  EXPECT_EQ(printed(cardBytes("X"), report, 1, 1, false), condensed.substr(2));
  EXPECT_EQ(condensed.substr(0, 2), "\x1b\x0f");
}

TEST_F(ReportPrint, EmptyCardFile) {
  expectGoldenPrint("empty_card_file.prn", printed("", rpt("T", "", "0", "Y", "HELLO"), 1, 0));
  EXPECT_EQ(tc.printer.bytes(), END);
  EXPECT_EQ(tc.printer.jobs(), 1);
}

TEST_F(ReportPrint, TabsBlankLinesAndUnusedLines) {
  std::string report = rpt("T", "", "10", "N", "AT 10") + rpt("T", "", "5", "Y", "AT 5") +
                       rpt("B", "", "1", "N") + rpt("", "", "0", "Y") +  // unused: nothing at all
                       rpt("T", "", "0.5", "Y", "NO MOVE") + rpt("T", "", "300", "Y", "FAR") +
                       rpt("T", "", "1E6", "Y", "FARTHEST");  // only written by hand
  std::string bytes = printed(cardBytes("X"), report, 1, 1);
  // A column already passed ends the line first (not counted); the printer never breaks lines;
  // no column lies beyond 999, the widest that the TAB field takes.
  EXPECT_EQ(bytes, std::string(9, ' ') + "AT 10\r\n    AT 5\r\n\r\nNO MOVE\r\n" +
                       std::string(299, ' ') + "FAR\r\n" + std::string(998, ' ') + "FARTHEST\r\n" +
                       END);
}

TEST_F(ReportPrint, StopWhileCardThreePrints) {
  std::string report = rpt("T", "", "0", "N", "CARD") + rpt("R", "", "0", "Y");
  // Two keyboard checks per card: the fifth is the first line of card 3.
  std::string bytes =
      printed(forms(5), report, 1, 5, false, [](ScriptedTerminal& t) { t.idle(4).type("s"); });
  EXPECT_TRUE(ended);
  expectGoldenPrint("stop_at_card_3.prn", bytes);
  // The line end of the item before is done once more, then DC2 and a form feed.
  EXPECT_EQ(bytes, "CARD 1 \r\nCARD 2 \r\n\r\n" + END);
}

TEST_F(ReportPrint, PPausesUntilAKey) {
  std::string report = rpt("R", "", "0", "Y");
  std::string paused =
      printed(forms(3), report, 1, 3, false, [](ScriptedTerminal& t) { t.idle(1).type("P"); });
  EXPECT_FALSE(ended) << "the run waits";
  EXPECT_EQ(paused, " 1 \r\n");
  TestDir other;
  TestConsole run(cardsStyle());
  CardsState runState;
  runState.currentCardFile = "NOTES";
  runState.reportName = "SALES";
  writeFileBytes("NOTES.VDK", forms(3));
  writeFileBytes("SALES.RPT", report);
  run.terminal.idle(1).type("p").idle(50).type("X");
  EXPECT_FALSE(run.runUntilScriptEnds([&] { printReport(run.con, runState, 1, 3, false); }));
  EXPECT_EQ(run.printer.bytes(), " 1 \r\n 2 \r\n 3 \r\n" + END) << "any key goes on";
}

TEST_F(ReportPrint, APrinterFailureDropsTheJobAndReachesTheErrorHandler) {
  tc.printer.failAfter(10);
  EXPECT_THROW(printed(forms(3), rpt("R", "", "0", "Y"), 1, 3), RuntimeError);
  EXPECT_EQ(tc.printer.jobs(), 0);
}

namespace {

// The report generator in mode P over the card file NOTES of three cards, with SALES.RPT
// listing each card's number; the keys follow the mode letter.
struct QuestionRun {
  explicit QuestionRun(const Keys& keys, CardsState* kept = nullptr) : tc(cardsStyle()) {
    CardsState fresh;
    CardsState& state = kept ? *kept : fresh;
    state.currentCardFile = "NOTES";
    tc.terminal.type("P");
    keys(tc.terminal);
    endedByItself = !tc.runUntilScriptEnds([&] { reportGeneratorScreen(tc.con, state); });
  }
  TestConsole tc;
  bool endedByItself = false;
};

class ReportPrintQuestions : public CardsSession {
 protected:
  ReportPrintQuestions() {
    writeFileBytes("NOTES.VDK", forms(3));
    writeFileBytes("SALES.RPT", rpt("R", "", "0", "Y"));
  }
};

// The printout of cards first .. last of the three.
std::string cardsPrinted(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) bytes += " " + std::to_string(n) + " \r\n";
  return bytes + END;
}

}  // namespace

TEST_F(ReportPrintQuestions, EnterAtEveryQuestionPrintsAllCards) {
  QuestionRun run([](ScriptedTerminal& t) { t.type("SALES").enter().enter().enter().enter(); });
  EXPECT_TRUE(run.endedByItself) << "the main menu follows";
  EXPECT_EQ(run.tc.printer.bytes(), cardsPrinted(1, 3));
  EXPECT_EQ(run.tc.printer.jobs(), 1);
  EXPECT_EQ(run.tc.terminal.beeps(), 0);
  EXPECT_EQ(run.tc.textAt(3, 9, 33), "STARTING RECORD (ENTER for 1):  1");
  EXPECT_EQ(run.tc.textAt(5, 9, 33), "ENDING RECORD (ENTER for all):  3");
  EXPECT_EQ(run.tc.textAt(7, 12, 29), "USE condensed PRINT? (Y/N): N");
  EXPECT_EQ(run.tc.textAt(19, 32, 20), "PRINTING RECORD   3 ");
  EXPECT_EQ(run.tc.row(23), centred("P to pause, S to stop report"));
}

TEST_F(ReportPrintQuestions, RangeAnswers) {
  struct Case {
    const char* what;
    Keys keys;  // from the first range question on
    int beeps;
    int first, last;
  };
  const std::vector<Case> cases = {
      {"a first card below 1 is refused",
       [](ScriptedTerminal& t) { t.type("0").enter().enter().enter(); }, 1, 1, 3},
      {"and so is a negative one",
       [](ScriptedTerminal& t) { t.type("-2").enter().type("2").enter().enter(); }, 1, 2, 3},
      {"a last card above the count is refused",
       [](ScriptedTerminal& t) { t.enter().type("4").enter().type("2").enter(); }, 1, 1, 2},
      {"a last card above the count is refused and ENTER keeps the last valid one",
       [](ScriptedTerminal& t) { t.enter().type("9").enter().enter(); }, 1, 1, 3},
      {"a last card below the first is refused and the last valid one kept",
       [](ScriptedTerminal& t) { t.type("3").enter().type("2").enter().enter(); }, 1, 3, 3},
      {"a number with a point is its whole part",
       [](ScriptedTerminal& t) { t.type("2.9").enter().type("2/1").enter(); }, 0, 2, 2},
      {"F2 in ENDING RECORD goes back",
       [](ScriptedTerminal& t) { t.type("1").enter().fkey(2).type("2").enter().enter(); }, 0, 2, 3},
      {"F2 and F5 in STARTING RECORD beep",
       [](ScriptedTerminal& t) { t.fkey(2).fkey(5).enter().enter(); }, 2, 1, 3},
      {"F6 in ENDING RECORD beeps", [](ScriptedTerminal& t) { t.enter().fkey(6).enter(); }, 1, 1,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestionRun run([&](ScriptedTerminal& t) {
      t.type("SALES").enter();
      c.keys(t);
      t.enter();  // condensed print as offered
    });
    EXPECT_TRUE(run.endedByItself);
    EXPECT_EQ(run.tc.terminal.beeps(), c.beeps);
    EXPECT_EQ(run.tc.printer.bytes(), cardsPrinted(c.first, c.last));
  }
}

TEST_F(ReportPrintQuestions, ARefusedNumberIsNotOfferedAgain) {
  // Asked again, a field shows the number that was valid before the refused one.
  QuestionRun last(
      [](ScriptedTerminal& t) { t.type("SALES").enter().type("2").enter().type("7").enter(); });
  EXPECT_EQ(last.tc.terminal.beeps(), 1);
  EXPECT_EQ(last.tc.textAt(5, 40, 5), " 3░░░");
  QuestionRun first([](ScriptedTerminal& t) {
    t.type("SALES").enter().type("2").enter().fkey(2).type("-1").enter();
  });
  EXPECT_EQ(first.tc.terminal.beeps(), 1);
  EXPECT_EQ(first.tc.textAt(3, 40, 5), " 2░░░");
}

TEST_F(ReportPrintQuestions, CondensedAnswerIsYOrNAndIsRemembered) {
  CardsState state;
  QuestionRun first(
      [](ScriptedTerminal& t) {
        t.type("SALES").enter().enter().enter().type("X").type("J").type("y");
      },
      &state);
  EXPECT_EQ(first.tc.terminal.beeps(), 2);
  EXPECT_EQ(state.condensedAnswer, "Y");
  EXPECT_EQ(first.tc.printer.bytes(), "\x1b\x0f" + cardsPrinted(1, 3));
  QuestionRun second([](ScriptedTerminal& t) { t.enter().enter().enter().enter(); }, &state);
  EXPECT_EQ(second.tc.textAt(7, 40, 1), "Y") << "the last answer is offered";
  EXPECT_EQ(second.tc.printer.bytes(), "\x1b\x0f" + cardsPrinted(1, 3));
  EXPECT_EQ(state.reportName, "SALES");
}

TEST_F(ReportPrintQuestions, AReportThatDoesNotExistLeadsBackToTheListing) {
  QuestionRun run([](ScriptedTerminal& t) { t.type("MISSING").enter().enter().enter().enter(); });
  EXPECT_FALSE(run.endedByItself);
  EXPECT_EQ(run.tc.terminal.beeps(), 1);
  EXPECT_EQ(run.tc.row(1).substr(0, 9), "SALES.RPT");
  EXPECT_EQ(run.tc.textAt(2, 8, 32), "Enter file name (no extension): ");
  EXPECT_EQ(run.tc.textAt(2, 40, 7), "MISSING");
  EXPECT_EQ(run.tc.printer.bytes(), "");
  EXPECT_FALSE(fileExists("MISSING.RPT"));
  // Still in mode P: the next name prints.
  QuestionRun again([](ScriptedTerminal& t) {
    t.type("MISSING").enter().enter().enter().enter().type("SALES").enter().enter().enter().enter();
  });
  EXPECT_EQ(again.tc.printer.bytes(), cardsPrinted(1, 3));
}

TEST_F(ReportPrintQuestions, F1AtAnyQuestionPrintsNothing) {
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    QuestionRun run([&](ScriptedTerminal& t) {
      t.type("SALES").enter();
      for (int i = 0; i < question; ++i) t.enter();
      t.fkey(1);
    });
    EXPECT_TRUE(run.endedByItself);
    EXPECT_EQ(run.tc.printer.bytes(), "");
  }
}

TEST_F(ReportPrintQuestions, TenThousandCardsFitTheEndingField) {
  // A five-digit card count is offered without its sign blank, so nothing runs past the field.
  std::filesystem::resize_file("NOTES.VDK", 10000ull * CARD_RECORD_LENGTH);
  QuestionRun run([](ScriptedTerminal& t) { t.type("SALES").enter().enter().fkey(1); });
  EXPECT_EQ(run.tc.textAt(5, 9, 36), "ENDING RECORD (ENTER for all): 10000");
  EXPECT_EQ(run.tc.textAt(5, 45, 1), " ") << "nothing after the field";
  EXPECT_EQ(run.tc.terminal.beeps(), 0);
}

TEST_F(ReportPrintQuestions, AnEmptyCardFilePrintsOnlyTheEnd) {
  writeFileBytes("NOTES.VDK", "");
  QuestionRun run([](ScriptedTerminal& t) { t.type("SALES").enter().enter().enter().enter(); });
  EXPECT_TRUE(run.endedByItself);
  EXPECT_EQ(run.tc.textAt(5, 9, 33), "ENDING RECORD (ENTER for all):  0");
  EXPECT_EQ(run.tc.printer.bytes(), END);
}
