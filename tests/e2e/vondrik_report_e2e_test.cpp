// The real VONDRIK in a real terminal (tmux at 80 x 25): a template designed with the template
// creator, two cards entered through it, a report defined through the definition editor (a
// template field and a formula on one printed line) and printed over both cards; the files and
// the printer file are compared with their expected bytes after quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/vondrik_test.h"
#include "tests/support/fixed_width.h"
#include "tests/support/vondrik_records.h"

namespace {

using e2e::readBytes;

// The form: "NAME: [" and 17 positions on line 1, "CITY: [" and 10 on line 2.
std::string form(const std::string& name, const std::string& city) {
  return pageOf({"NAME: [" + fit(name, 17) + "]", "CITY: [" + fit(city, 10) + "]"});
}

std::string card(const std::string& name, const std::string& city, const std::string& value1,
                 const std::string& value2) {
  return cardBytes(form(name, city), {}, {value1, value2});
}

class VondrikReportTest : public e2e::VondrikTest {
 protected:
  void SetUp() override { start({PROGRAM, "CLUB"}); }
};

TEST_F(VondrikReportTest, AReportOfAFieldAndAFormulaOverTwoCardsEnteredThroughATemplate) {
  ASSERT_TRUE(waitFor("Enter MONITOR TYPE"));
  type("C");
  ASSERT_NO_FATAL_FAILURE(chooseCardFile("club", true));

  // The form: a NAME: field of 17 positions on line 1, a CITY: field of 10 on line 2.
  ASSERT_NO_FATAL_FAILURE(designTemplate(
      {"name: [" + std::string(17, ' ') + "]", "city: [" + std::string(10, ' ') + "]"}));

  // Two cards through the form, each with values 1 and 2.
  ASSERT_NO_FATAL_FAILURE(enterCard("NAME: [", {"alice adams", "berlin"}, {}, {"12", "3.5"}));
  ASSERT_NO_FATAL_FAILURE(enterCard("NAME: [", {"bob", "oslo"}, {}, {"1000", "2"}));

  // The definition: NAME: without its label and the line going on; then the product of values
  // 1 and 2 at column 25, ending the line.
  type("r");
  ASSERT_TRUE(waitFor("C-Create report   P-Print report"));
  type("C");
  ASSERT_TRUE(waitFor("Enter file name (no extension):"));
  type("list");
  press("Enter");
  ASSERT_TRUE(waitFor("FIELD NAME"));
  type("NAME:");
  press("Enter");
  type("N");
  press("Enter");
  ASSERT_TRUE(waitFor("[Y]es or [N]o"));
  type("N");
  ASSERT_TRUE(waitFor("#-PAGENUM"));
  type("C");
  press("Enter");
  type("25");
  press("Enter");
  ASSERT_TRUE(waitFor("[Y]es or [N]o"));
  type("Y");
  ASSERT_TRUE(waitFor("F#=field (1-9,0=10)"));
  type("+F1*F2");
  press("Enter");
  ASSERT_TRUE(session().waitUntilGone("F#=field (1-9,0=10)")) << session().screen();
  press("F1");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  // Printing it: the name offered is the last one; ENTER at every question.
  type("R");
  ASSERT_TRUE(waitFor("C-Create report   P-Print report"));
  type("p");
  ASSERT_TRUE(waitFor("LIST.RPT"));
  press("Enter");
  ASSERT_TRUE(waitFor("STARTING RECORD (ENTER for 1):"));
  press("Enter");
  ASSERT_TRUE(waitFor("ENDING RECORD (ENTER for all):"));
  press("Enter");
  ASSERT_TRUE(waitFor("USE condensed PRINT? (Y/N):"));
  press("Enter");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(fileBytes("CLUB.TEM"), form("", ""));
  EXPECT_EQ(fileBytes("CLUB.VDK"),
            card("ALICE ADAMS", "BERLIN", "12", "3.5") + card("BOB", "OSLO", "1000", "2"));
  std::string golden =
      readBytes(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/cards/e2e_report.prn");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(fileBytes("PRINTER.OUT"), golden);
  EXPECT_EQ(fileBytes("LIST.RPT").size(), 240u) << "two lines and the blank one opened after them";
}

}  // namespace
