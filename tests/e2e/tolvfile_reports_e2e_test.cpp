// The real TOLVFILE in a real terminal (tmux at 80 x 25) with the two report functions: a
// three-line report defined through REPORT DEFINITION SYSTEM on a small database, its ".KV3"
// file compared byte for byte, then printed through KVX REPORT SYSTEM to the printer file
// (compared with a golden file) and shown on the screen. Every key waits for the screen (or the
// input) that the step before it leads to.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/program_test.h"
#include "tests/support/tolvfile_records.h"

namespace {

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const std::string MENU_TITLE = "TOLVANE FILE CABINET";
const std::string NAME_PROMPT = "DATABASE NAME (no extension): ";
const std::string REPORT_PROMPT = "REPORT NAME (no extension, ENTER for same): ";

// ITEMS: NAME (C, 8) and PRICE (N, 7, "###.## "); 15 bytes a record.
const std::string ITEMS_LAYOUT =
    layoutRecord("NAME", "C", "8", "") + layoutRecord("PRICE", "N", "7", "###.## ");
const std::string ITEMS_DATA =
    "PEN     1.5    "
    "INK     12     "
    "PAPER   3.25   ";

// The report that defineItemsReport types.
const std::string ITEMS_REPORT = reportLine("H", "", "10", "PRICE LIST", "Y") +
                                 reportLine("F", "1", "1", "", "N") +
                                 reportLine("F", "2", "20", "", "Y");

class TolvfileReportsTest : public e2e::ProgramTest {
 protected:
  void SetUp() override {
    // The printer is the default printer file, whatever the environment of the tests says.
    ASSERT_NO_FATAL_FAILURE(start({"env", "-u", "TOLVANE_PRINTER", PROGRAM}));
    if (IsSkipped()) return;
    writeFile("ITEMS.KV1", ITEMS_LAYOUT);
    writeFile("ITEMS.KV2", ITEMS_DATA);
  }

  // Types the text, presses the keys, then waits for the text expected on the screen.
  testing::AssertionResult step(const std::string& text, const std::vector<std::string>& keys,
                                const std::string& expected) {
    if (!text.empty()) session().typeText(text);
    if (!keys.empty()) session().sendKeys(keys);
    if (session().waitFor(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the screen does not show \"" << expected << "\" after \"" << text << "\":\n"
           << session().screen();
  }

  // Types the text, presses the keys, then waits until the cursor stands at the row and column
  // (from 1): the next input is open.
  testing::AssertionResult stepTo(const std::string& text, const std::vector<std::string>& keys,
                                  int row, int column) {
    if (!text.empty()) session().typeText(text);
    if (!keys.empty()) session().sendKeys(keys);
    std::string wanted = std::to_string(row - 1) + " " + std::to_string(column - 1);
    if (session().waitUntil(
            [&] { return session().format("#{cursor_y} #{cursor_x}") == wanted; })) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the cursor is at " << session().format("#{cursor_y} #{cursor_x}") << ", not at "
           << wanted << " after \"" << text << "\":\n"
           << session().screen();
  }

  void openMainMenu() {
    ASSERT_TRUE(session().waitFor("Enter monitor type")) << session().screen();
    ASSERT_TRUE(step("C", {}, MENU_TITLE));
  }

  // REPORT DEFINITION SYSTEM on ITEMS, the report taking the database's name: a heading, the
  // name and the price, each stored in turn, then F1.
  void defineItemsReport() {
    ASSERT_TRUE(step("R", {}, NAME_PROMPT));
    ASSERT_TRUE(step("ITEMS", {"Enter"}, REPORT_PROMPT));
    ASSERT_TRUE(step("", {"Enter"}, "LINE/TYPE          FIELD#    TAB# LF"));
    ASSERT_TRUE(stepTo("", {}, 14, 7));

    ASSERT_TRUE(step("H", {}, "Enter heading information (prints at beginning only)"));
    ASSERT_TRUE(stepTo("PRICE LIST", {"Enter"}, 14, 30));
    ASSERT_TRUE(step("10", {"Enter"}, "Perform line feed? (Y/N)"));
    ASSERT_TRUE(step("Y", {}, "Item stored."));
    ASSERT_TRUE(stepTo("", {}, 14, 7));

    ASSERT_TRUE(stepTo("F", {}, 14, 20));
    ASSERT_TRUE(stepTo("1", {"Enter"}, 14, 30));
    EXPECT_NE(session().lines().at(13).find("NAME"), std::string::npos) << session().screen();
    ASSERT_TRUE(step("1", {"Enter"}, "Perform line feed? (Y/N)"));
    ASSERT_TRUE(stepTo("N", {}, 14, 7));

    ASSERT_TRUE(stepTo("F", {}, 14, 20));
    ASSERT_TRUE(stepTo("2", {"Enter"}, 14, 30));
    ASSERT_TRUE(step("20", {"Enter"}, "Perform line feed? (Y/N)"));
    ASSERT_TRUE(stepTo("Y", {}, 14, 7));
    EXPECT_EQ(session().lines().at(13).substr(0, 5), "    4") << session().screen();
    ASSERT_TRUE(step("", {"F1"}, MENU_TITLE));
  }

  // KVX REPORT SYSTEM on ITEMS with the report chosen last, no ranges, then F3 (with continual
  // display) or F4; the report ends in the closing pause.
  void printItemsReport(bool toPrinter) {
    ASSERT_TRUE(step("P", {}, NAME_PROMPT + "ITEMS"));
    ASSERT_TRUE(step("", {"Enter"}, REPORT_PROMPT + "ITEMS"));
    ASSERT_TRUE(step("", {"Enter"}, "Enter field # for report range (ENTER when done):"));
    ASSERT_TRUE(step("", {"Enter"}, "Screen or Printer:"));
    if (toPrinter) {
      ASSERT_TRUE(step("", {"F4"}, "Press ENTER to continue."));
    } else {
      ASSERT_TRUE(step("", {"F3"}, "Pause after each record or Continual (P/C)?"));
      ASSERT_TRUE(step("C", {}, "Press ENTER to continue."));
    }
  }
};

}  // namespace

TEST_F(TolvfileReportsTest, ThreeLineReportIsDefinedByteForByte) {
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_NO_FATAL_FAILURE(defineItemsReport());
  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(fileBytes("ITEMS.KV3"), ITEMS_REPORT);
  EXPECT_EQ(fileBytes("ITEMS.KV1"), ITEMS_LAYOUT);
  EXPECT_EQ(fileBytes("ITEMS.KV2"), ITEMS_DATA);
}

TEST_F(TolvfileReportsTest, ReportIsPrintedAndShown) {
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_NO_FATAL_FAILURE(defineItemsReport());

  ASSERT_NO_FATAL_FAILURE(printItemsReport(true));
  ASSERT_TRUE(step("", {"Enter"}, MENU_TITLE));
  std::ifstream golden(std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/reports/items-e2e.prn",
                       std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(fileBytes("PRINTER.OUT"), expected);

  ASSERT_NO_FATAL_FAILURE(printItemsReport(false));
  std::vector<std::string> rows = session().lines();
  ASSERT_GE(rows.size(), 4u) << session().screen();
  EXPECT_EQ(rows[0], "         PRICE LIST") << session().screen();
  EXPECT_EQ(rows[1], "PEN                  1.50") << session().screen();
  EXPECT_EQ(rows[2], "INK                 12.00") << session().screen();
  EXPECT_EQ(rows[3], "PAPER                3.25") << session().screen();
  ASSERT_TRUE(step("", {"Enter"}, MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(fileBytes("PRINTER.OUT"), expected) << "the screen report printed nothing";
}
