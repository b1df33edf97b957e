// Scripted sessions of the report definition listing: on the screen (F3 in the report editor)
// with its pauses and the "S" stop, and on the printer (F4) against a golden file.
#include <gtest/gtest.h>

#include <algorithm>

#include "filecab/app.h"
#include "sessions/report_test_support.h"

namespace {

const std::string HEADING_LINE = "KORVATH DATABASE SYSTEM      SALES   12-31-1990    14:05:09";
const std::string COLUMN_LINE = "LINE/TYPE     FIELD #   TAB #LF        DETAIL";
const std::string RULE(79, '=');
const std::string PAUSE_ROW = std::string(28, ' ') + "Press ENTER to continue.";

// A definition with a line of every kind: what the listing shows of each.
const std::string EVERY_KIND = joined({
    reportLine("H", "", "20", "SALES BY CUSTOMER", "Y"),
    reportLine("D", "", "60", "", "Y"),
    reportLine("F", "1", "1", "", "N"),
    reportLine("F", "3", "20", "", "N"),
    reportLine("C", "3", "40", "#,###.##+F3*F4=", "Y"),
    EMPTY_REPORT_LINE,
    reportLine("T", "", "5", "END OF RECORD AND A TEXT LONGER THAN THIRTY", "Y"),
    reportLine("L", "", "3", "", "N"),
    reportLine("M", "3", "20", "#,###.##+=", "Y"),
    reportLine("E", "", "1", "THAT IS ALL", "Y"),
    "P" + std::string(79, ' '),
    reportLine("F", "9", "1", "", "Y"),
});

// A row of the listing: what stands at column 1 (the line number and type), then the field
// number at column 15, the tab at 25, the line feed at 30 and the detail at 40.
std::string listingRow(const std::string& start, const std::string& field, const std::string& tab,
                       const std::string& lineFeed, const std::string& detail = "") {
  return rowOf({{1, start}, {15, field}, {25, tab}, {30, lineFeed}, {40, detail}});
}

// The line number with the picture "##### " and the type.
std::string numberAndType(int n, const std::string& type) {
  std::string number = std::to_string(n);
  return std::string(5 - number.size(), ' ') + number + " " + type;
}

std::string textLines(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    bytes += reportLine("T", "", "", "TEXT " + std::to_string(n), "Y");
  return bytes;
}

// The listing row of text line n of textLines.
std::string textRow(int n) {
  return listingRow(numberAndType(n, "T"), "", "", "Y", "TEXT " + std::to_string(n));
}

// Runs the report editor on SALES with the report file given, then the keys.
struct ListingSession : ReportSession {
  explicit ListingSession(const std::string& report) {
    writeFileBytes("SALES.KV1", SALES_LAYOUT);
    writeFileBytes("WEEKLY.KV3", report);
    keys().type("SALES").enter().type("WEEKLY").enter();
  }
};

}  // namespace

TEST(ReportListing, ScreenShowsWhatEachLineHolds) {
  ListingSession s(EVERY_KIND);
  s.keys().fkey(3).idle(12);
  EXPECT_TRUE(s.runDefinitions());  // in the closing pause
  const std::vector<std::string> rows = {
      HEADING_LINE,
      "",
      COLUMN_LINE,
      RULE,
      listingRow(numberAndType(1, "H"), "", "20", "Y", "SALES BY CUSTOMER"),
      listingRow(numberAndType(2, "D"), "", "60", "Y", "[DATE/TIME STAMP]"),
      listingRow(numberAndType(3, "F"), "1", "1", "N", "CUSTOMER"),
      listingRow(numberAndType(4, "F"), "3", "20", "N", "AMOUNT"),
      listingRow(numberAndType(5, "C"), "3", "40", "Y", "#,###.##+F3*F4="),
      // The empty line is not ended: line 7 begins on its row, after its line feed column, and
      // goes on at column 15 of the next one.
      std::string(4, ' ') + "6" + std::string(25, ' ') + numberAndType(7, "T"),
      listingRow("", "", "5", "Y", "END OF RECORD AND A TEXT LONGE"),
      listingRow(numberAndType(8, "L"), "", "3", "N") + numberAndType(9, "M"),
      listingRow("", "3", "20", "Y", "#,###.##+="),
      listingRow(numberAndType(10, "E"), "", "1", "Y"),
      listingRow(numberAndType(11, "P"), "", "", ""),
      listingRow(numberAndType(12, "F"), "9", "1", "Y"),
  };

  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(s.tc.row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(s.tc.row(24), PAUSE_ROW);
  EXPECT_EQ(readFileBytes("WEEKLY.KV3"), EVERY_KIND);
}

TEST(ReportListing, ScreenPausesAfterEachFullPage) {
  ListingSession first(textLines(45));
  first.keys().fkey(3).idle(17);
  EXPECT_TRUE(first.runDefinitions());
  EXPECT_EQ(first.tc.row(5), textRow(1));
  EXPECT_EQ(first.tc.row(21), textRow(17));
  EXPECT_EQ(first.tc.row(22), "");
  EXPECT_EQ(first.tc.row(24), PAUSE_ROW);

  // Later pages start on a cleared screen, without the headings, and hold 21 lines.
  ListingSession second(textLines(45));
  second.keys().fkey(3).idle(17).enter().idle(21);
  EXPECT_TRUE(second.runDefinitions());
  EXPECT_EQ(second.tc.row(1), textRow(18));
  EXPECT_EQ(second.tc.row(21), textRow(38));
  EXPECT_EQ(second.tc.row(24), PAUSE_ROW);

  // After the last line the listing pauses once more, then returns to the main menu.
  ListingSession end(textLines(45));
  end.keys().fkey(3).idle(17).enter().idle(21).enter().idle(7);
  EXPECT_TRUE(end.runDefinitions());
  EXPECT_EQ(end.tc.row(7), textRow(45));
  EXPECT_EQ(end.tc.row(8), "");
  EXPECT_EQ(end.tc.row(24), PAUSE_ROW);
  ListingSession back(textLines(45));
  back.keys().fkey(3).idle(17).enter().idle(21).enter().idle(7).enter();
  EXPECT_FALSE(back.runDefinitions());
  EXPECT_EQ(back.tc.terminal.takeBeeps(), 0);
}

TEST(ReportListing, SStopsTheListingAfterTheLineAboutToBeShown) {
  for (const char* stop : {"S", "s"}) {
    SCOPED_TRACE(stop);
    ListingSession s(textLines(10));
    s.keys().fkey(3).idle(2).type(stop);
    EXPECT_TRUE(s.runDefinitions());
    EXPECT_EQ(s.tc.row(7), textRow(3));
    EXPECT_EQ(s.tc.row(8), "");
    EXPECT_EQ(s.tc.row(24), PAUSE_ROW);
  }
}

TEST(ReportListing, PrinterBytesOfEveryKindOfLine) {
  ListingSession s(EVERY_KIND);
  s.keys().fkey(4).idle(12);
  EXPECT_FALSE(s.runDefinitions()) << "the printed listing returns to the menu by itself";
  expectGolden(s.tc.printer.bytes(), "every-kind-listing.prn");
  EXPECT_EQ(s.tc.printer.jobs(), 1);
}

TEST(ReportListing, PrinterFeedsAFormAfterSixtyLinesCounted) {
  // Five lines of headings, then 55 lines bring the counter to 60 and the 56th above it.
  ListingSession s(textLines(58));
  s.keys().fkey(4).idle(58);
  EXPECT_FALSE(s.runDefinitions());
  const std::string& bytes = s.tc.printer.bytes();
  std::string rule = RULE + "\r\n";
  std::string firstPage = HEADING_LINE + "\r\n\r\n\r\n" + COLUMN_LINE + "\r\n" + rule;
  // The printer has the text's first 30 characters, trailing blanks and all.
  auto printed = [](int n) { return fit(textRow(n), 69) + "\r\n"; };
  for (int n = 1; n <= 56; ++n) firstPage += printed(n);
  std::string rest;
  for (int n = 57; n <= 58; ++n) rest += printed(n);
  EXPECT_EQ(bytes, firstPage + "\f" + rest + "\f");
}

TEST(ReportListing, PrinterNotReadyIsReportedAndTheDefinitionStays) {
  TestDir dir;
  writeFileBytes("SALES.KV1", SALES_LAYOUT);
  writeFileBytes("WEEKLY.KV3", EVERY_KIND);
  TestConsole tc;
  tc.printer.failAfter(100);
  tc.terminal.type("C").type("R").type("SALES").enter().type("WEEKLY").enter().fkey(4).idle(12);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(tc.row(25).rfind("Dangerous error 25", 0), 0u) << tc.row(25);
  EXPECT_EQ(readFileBytes("WEEKLY.KV3"), EVERY_KIND);
}

TEST(ReportListing, AReportPrintedAfterThePrintedListingStartsWithItsFirstByte) {
  // The listing ends in the middle of a line (an empty line is not ended), then feeds a form:
  // the next job begins at the top of the new page, without a line end of its own.
  const std::string report = joined({reportLine("H", "", "1", "SALES LIST", "Y"),
                                     reportLine("F", "1", "1", "", "Y"), EMPTY_REPORT_LINE});
  auto install = [&report] {
    writeFileBytes("SALES.KV1", SALES_LAYOUT);
    writeFileBytes("SALES.KV2", salesRecord("ALPHA", "", "", "", ""));
    writeFileBytes("WEEKLY.KV3", report);
  };
  auto printListing = [](ScriptedTerminal& keys) {
    keys.type("C").type("R").type("SALES").enter().type("WEEKLY").enter().fkey(4).idle(3);
  };

  TestDir listingDir;
  install();
  TestConsole listingOnly;
  printListing(listingOnly.terminal);
  EXPECT_TRUE(listingOnly.runUntilScriptEnds([&] { runFileCabinet(listingOnly.con); }));
  const std::string listing = listingOnly.printer.bytes();
  ASSERT_EQ(listing.substr(listing.size() - 2), " \f") << "the listing's last line is not ended";

  TestDir bothDir;
  install();
  TestConsole both;
  printListing(both.terminal);
  both.terminal.type("P").type("SALES").enter().type("WEEKLY").enter().enter().fkey(4);
  both.terminal.idle(1).enter();
  EXPECT_TRUE(both.runUntilScriptEnds([&] { runFileCabinet(both.con); }));
  EXPECT_EQ(both.printer.jobs(), 2);
  const std::string& bytes = both.printer.bytes();
  ASSERT_EQ(bytes.substr(0, listing.size()), listing);
  EXPECT_EQ(bytes.substr(listing.size()), "SALES LIST\r\nALPHA \r\n\f");
}
