// Scripted sessions of the layout listing: on the screen (F3 in the layout editor) with its
// page pauses and the "S" stop, and on the printer (F4) byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "filecab/app.h"
#include "fixtures/layout/layout_fixtures.h"

namespace {

const std::string HEADING_LINE = "KORVATH DATABASE SYSTEM      PARTS   12-31-1990    14:05:09";
const std::string COLUMN_LINE = "FIELD #  HEADING                TYPE     LENGTH  FORMAT";
const std::string RULE = std::string(50, '=');
const std::string BLANK_FORMAT = std::string(17, ' ');
const std::string NAME_LINE = "    1    NAME                     C         20   " + BLANK_FORMAT;
const std::string PRICE_LINE = "    2    PRICE                    N          8   #,###.##         ";
const std::string BOUGHT_LINE = "    3    BOUGHT                   D         10   " + BLANK_FORMAT;

// The listing line of field k of a numbered layout (each field 5 long).
std::string numberedLine(int k) {
  std::string number = std::to_string(k);
  return std::string(5 - number.size(), ' ') + number + "    " + fit("FIELD " + number, 20) +
         "     C          5   " + BLANK_FORMAT;
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The screen's total line on row 22: the label at column 10, the total at column 43.
std::string screenTotalRow(const std::string& total4) {
  return std::string(9, ' ') + "TOTAL RECORD LENGTH: " + std::string(12, ' ') + total4;
}

const std::string PAUSE_ROW = std::string(28, ' ') + "Press ENTER to continue.";

}  // namespace

TEST(LayoutListing, ScreenListsEveryFieldAndTheTotal) {
  TestDir dir;
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
  LayoutSession s;
  s.keys().type("PARTS").enter().fkey(3).idle(3);
  EXPECT_TRUE(s.run());  // the keys run out in the closing pause
  EXPECT_EQ(s.tc.row(1), HEADING_LINE);
  EXPECT_EQ(s.tc.row(2), "");
  EXPECT_EQ(s.tc.row(3), COLUMN_LINE);
  EXPECT_EQ(s.tc.row(4), RULE);
  EXPECT_EQ(s.tc.row(5), withoutTrailingBlanks(NAME_LINE));
  EXPECT_EQ(s.tc.row(6), withoutTrailingBlanks(PRICE_LINE));
  EXPECT_EQ(s.tc.row(7), withoutTrailingBlanks(BOUGHT_LINE));
  for (int r = 8; r <= 21; ++r) EXPECT_EQ(s.tc.row(r), "") << "row " << r;
  EXPECT_EQ(s.tc.row(22), screenTotalRow("  38"));
  EXPECT_EQ(s.tc.row(24), PAUSE_ROW);
  s.state.databaseLock.release();  // the first run is over

  LayoutSession again;
  again.keys().type("PARTS").enter().fkey(3).idle(3).type("Y").enter();
  EXPECT_FALSE(again.run()) << "ENTER ends the listing and the screen returns to the menu";
  EXPECT_EQ(again.tc.terminal.takeBeeps(), 1) << "only ENTER ends the closing pause";
  EXPECT_EQ(readFileBytes("PARTS.KV1"), layoutFixture("PARTS.KV1"));
}

TEST(LayoutListing, SOnTheScreenMakesTheLineAboutToBeShownTheLast) {
  for (const char* stop : {"S", "s"}) {
    SCOPED_TRACE(stop);
    TestDir dir;
    writeFileBytes("FIVE.KV1", numberedLayout(5));
    LayoutSession s;
    s.keys().type("FIVE").enter().fkey(3).idle(2).type(stop);
    EXPECT_TRUE(s.run());
    EXPECT_EQ(s.tc.row(5), withoutTrailingBlanks(numberedLine(1)));
    EXPECT_EQ(s.tc.row(7), withoutTrailingBlanks(numberedLine(3)));
    EXPECT_EQ(s.tc.row(8), "");
    EXPECT_EQ(s.tc.row(22), screenTotalRow("  15")) << "the total covers the fields listed";
    EXPECT_EQ(s.tc.row(24), PAUSE_ROW);
  }
}

TEST(LayoutListing, ScreenPausesAfterEachFullPageAndStartsTheNextOnACleanScreen) {
  TestDir dir;
  writeFileBytes("BIG.KV1", numberedLayout(25));

  // The first page: four heading lines and 17 fields, then a pause.
  LayoutSession first;
  first.keys().type("BIG").enter().fkey(3).idle(17);
  EXPECT_TRUE(first.run());
  EXPECT_EQ(first.tc.row(4), RULE);
  EXPECT_EQ(first.tc.row(5), withoutTrailingBlanks(numberedLine(1)));
  EXPECT_EQ(first.tc.row(21), withoutTrailingBlanks(numberedLine(17)));
  EXPECT_EQ(first.tc.row(22), "");
  EXPECT_EQ(first.tc.row(24), PAUSE_ROW);
  first.state.databaseLock.release();  // the first run is over

  // The second page: no headings again, the remaining fields from row 1 and the total.
  LayoutSession second;
  second.keys().type("BIG").enter().fkey(3).idle(17).enter().idle(8);
  EXPECT_TRUE(second.run());
  EXPECT_EQ(second.tc.row(1), withoutTrailingBlanks(numberedLine(18)));
  EXPECT_EQ(second.tc.row(8), withoutTrailingBlanks(numberedLine(25)));
  EXPECT_EQ(second.tc.row(9), "");
  EXPECT_EQ(second.tc.row(22), screenTotalRow(" 125"));
  EXPECT_EQ(second.tc.row(24), PAUSE_ROW);
  EXPECT_EQ(second.tc.terminal.takeBeeps(), 0);
}

TEST(LayoutListing, LaterPagesHoldTwentyOneFields) {
  TestDir dir;
  writeFileBytes("BIG.KV1", numberedLayout(40));
  LayoutSession s;
  s.keys().type("BIG").enter().fkey(3).idle(17).enter().idle(21);
  EXPECT_TRUE(s.run());  // in the pause after the second page
  EXPECT_EQ(s.tc.row(1), withoutTrailingBlanks(numberedLine(18)));
  EXPECT_EQ(s.tc.row(21), withoutTrailingBlanks(numberedLine(38)));
  EXPECT_EQ(s.tc.row(22), "");
  EXPECT_EQ(s.tc.row(24), PAUSE_ROW);
}

TEST(LayoutListing, PrinterBytesOfTheWholeListing) {
  TestDir dir;
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
  LayoutSession s;
  s.keys().type("PARTS").enter().fkey(4).idle(3);
  EXPECT_FALSE(s.run()) << "the printed listing returns to the menu by itself";
  EXPECT_EQ(s.tc.printer.bytes(), HEADING_LINE +
                                      "\r\n"
                                      "\r\n"
                                      "\r\n" +
                                      COLUMN_LINE + "\r\n" + RULE + "\r\n" + NAME_LINE + "\r\n" +
                                      PRICE_LINE + "\r\n" + BOUGHT_LINE +
                                      "\r\n"
                                      "\r\n"
                                      "TOTAL RECORD LENGTH                         38\r\n"
                                      "\f");
  EXPECT_EQ(s.tc.printer.jobs(), 1);
}

TEST(LayoutListing, PrinterFeedsAFormAfterTheFiftySixthFieldLine) {
  TestDir dir;
  writeFileBytes("BIG.KV1", numberedLayout(58));
  LayoutSession s;
  s.keys().type("BIG").enter().fkey(4).idle(58);
  EXPECT_FALSE(s.run());
  const std::string& bytes = s.tc.printer.bytes();
  size_t feed = bytes.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_EQ(bytes.substr(feed - numberedLine(56).size() - 2, numberedLine(56).size() + 2),
            numberedLine(56) + "\r\n");
  EXPECT_EQ(bytes.substr(feed + 1, numberedLine(57).size() + 2), numberedLine(57) + "\r\n");
  std::string end =
      numberedLine(58) + "\r\n\r\nTOTAL RECORD LENGTH" + std::string(23, ' ') + " 290\r\n\f";
  ASSERT_GE(bytes.size(), end.size());
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
}

TEST(LayoutListing, SStopsThePrintedListingToo) {
  TestDir dir;
  writeFileBytes("FIVE.KV1", numberedLayout(5));
  LayoutSession s;
  s.keys().type("FIVE").enter().fkey(4).idle(1).type("S");
  EXPECT_FALSE(s.run());
  std::string end =
      numberedLine(2) + "\r\n\r\nTOTAL RECORD LENGTH" + std::string(23, ' ') + "  10\r\n\f";
  const std::string& bytes = s.tc.printer.bytes();
  ASSERT_GE(bytes.size(), end.size());
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
}

TEST(LayoutListing, PrinterNotReadyRaisesADeviceFault) {
  TestDir dir;
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
  LayoutSession s;
  s.tc.printer.failAfter(100);
  s.keys().type("PARTS").enter().fkey(4).idle(3);
  try {
    s.run();
    FAIL() << "the listing went on without a printer";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.errorNumber(), ERR_DEVICE_FAULT);
  }
  EXPECT_EQ(readFileBytes("PARTS.KV1"), layoutFixture("PARTS.KV1"));
}

TEST(LayoutListing, WholeProgramReportsAPrinterFaultAndReturnsToTheMenu) {
  TestDir dir;
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
  TestConsole tc;
  tc.printer.failAfter(0);
  tc.terminal.type("C").type("C").type("PARTS").enter().fkey(4).idle(3);
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
  EXPECT_EQ(tc.row(25).rfind("Dangerous error", 0), 0u) << tc.row(25);

  TestConsole after;
  after.printer.failAfter(0);
  after.terminal.type("C").type("C").type("PARTS").enter().fkey(4).idle(3).enter();
  EXPECT_TRUE(after.runUntilScriptEnds([&] { runFileCabinet(after.con); }));
  EXPECT_TRUE(centredOnRow(after, 2, "TOLVANE FILE CABINET"));
}

TEST(LayoutListing, WholeProgramReturnsToTheMenuAfterTheScreenListing) {
  TestDir dir;
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
  TestConsole tc;
  tc.terminal.type("C").type("C").type("PARTS").enter().fkey(3).idle(3).enter();
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); }));
  EXPECT_TRUE(centredOnRow(tc, 2, "TOLVANE FILE CABINET"));
}
