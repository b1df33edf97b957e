// The real VONDRIK in a real terminal (tmux at 80 x 25): a new card file made on the file-name
// entry screen; a card found by phrase and by keyword, printed and deleted on a card file
// written beforehand; a template designed and two cards entered through it, and a free-form
// card in another file. The files are compared byte for byte after quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/vondrik_test.h"
#include "tests/support/fixed_width.h"
#include "tests/support/vondrik_records.h"

namespace {

using e2e::readBytes;
using e2e::writeBytes;

class VondrikCardsTest : public e2e::VondrikTest {
 protected:
  // From the main menu of a card file without a template: C, ENTER for a new card, its page.
  void openNewCardPage() {
    type("c");
    ASSERT_TRUE(waitFor("Enter card number (ENTER for new card):"));
    press("Enter");
    ASSERT_TRUE(waitFor("Press ESC for keywords."));
  }

  // From the page: ESC, F5 past the keywords and values, F6 at the save question.
  void saveFromThePage() {
    press("Escape");
    ASSERT_TRUE(waitFor(KEYWORDS_HELP));
    press("F5");
    ASSERT_TRUE(waitFor(VALUES_HELP));
    press("F5");
    ASSERT_TRUE(waitFor(SAVE_PROMPT));
    press("F6");
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }
};

TEST_F(VondrikCardsTest, NewFileThenFindPrintAndDeleteACard) {
  ASSERT_NO_FATAL_FAILURE(start({PROGRAM}));
  if (IsSkipped()) return;
  const std::string cats = cardBytes("CATS AND DOGS", {"PETS"}, {});
  const std::string fox = cardBytes("THE RED FOX JUMPS", {"ANIMAL", "FOX"}, {"3"});
  const std::string sky = cardBytes("BLUE SKY", {"WEATHER"}, {});
  writeBytes(file("FIX.VDK"), cats + fox + sky);
  ASSERT_TRUE(waitFor("Enter MONITOR TYPE"));
  type("C");
  chooseCardFile("newfile", true);
  EXPECT_TRUE(std::filesystem::exists(file("NEWFILE.VDK")));
  EXPECT_EQ(std::filesystem::file_size(file("NEWFILE.VDK")), 0u);

  type("E");
  chooseCardFile("FIX", false);
  type("F");
  ASSERT_TRUE(waitFor("CARD SEARCH FOR INFORMATION"));
  type("red fox");
  press("Enter");
  ASSERT_TRUE(waitFor("Card # 2 "));
  ASSERT_TRUE(waitFor("THE RED FOX JUMPS"));
  type("C");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  type("K");
  ASSERT_TRUE(waitFor("KEYWORD LOCATION OF INFORMATION"));
  type("FO");
  press("Enter");
  ASSERT_TRUE(waitFor("(B/A)"));
  type("A");
  ASSERT_TRUE(waitFor("Card # 2 "));
  type("S");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  type("P");
  ASSERT_TRUE(waitFor("Enter card number:"));
  type("2");
  press("Enter");
  ASSERT_TRUE(waitFor(" EXIT, BACK or PRINT "));
  press("F4");
  ASSERT_TRUE(waitFor("Form feed? (Y/N)"));
  type("N");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  type("D");
  ASSERT_TRUE(waitFor("Enter card number:"));
  type("2");
  press("Enter");
  ASSERT_TRUE(waitFor("Delete this card? (Y/N)"));
  type("Y");
  ASSERT_TRUE(waitFor(MENU_TITLE));
  quit();

  EXPECT_EQ(readBytes(file("FIX.VDK")), cats + sky);
  EXPECT_FALSE(std::filesystem::exists(file("TEMPFILE")));
  std::string golden =
      readBytes(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/cards/fox_card.prn");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(readBytes(file("PRINTER.OUT")), golden);
}

TEST_F(VondrikCardsTest, ATemplateAndTwoCardsThroughItThenAFreeFormCardInAnotherFile) {
  ASSERT_NO_FATAL_FAILURE(start({PROGRAM, "forms"}));
  if (IsSkipped()) return;
  ASSERT_TRUE(waitFor("Enter MONITOR TYPE"));
  type("M");
  chooseCardFile("FORMS", true);

  ASSERT_NO_FATAL_FAILURE(designTemplate({"name: [          ]", "city: [      ]"}));
  ASSERT_NO_FATAL_FAILURE(enterCard("NAME: [", {"ann", "oslo"}, {"friend"}, {"12"}));
  ASSERT_NO_FATAL_FAILURE(enterCard("NAME: [", {"bob", "molde"}, {"uncle"}, {"7.5"}));

  type("E");
  chooseCardFile("FREE", true);
  ASSERT_NO_FATAL_FAILURE(openNewCardPage());
  type("hello");
  press("Enter");
  type("world~");
  saveFromThePage();
  quit();

  std::string form = pageOf({"NAME: [          ]", "CITY: [      ]"});
  EXPECT_EQ(readBytes(file("FORMS.TEM")), form);
  std::string ann = pageOf({"NAME: [ANN       ]", "CITY: [OSLO  ]"});
  std::string bob = pageOf({"NAME: [BOB       ]", "CITY: [MOLDE ]"});
  EXPECT_EQ(readBytes(file("FORMS.VDK")),
            cardBytes(ann, {"FRIEND"}, {"12"}) + cardBytes(bob, {"UNCLE"}, {"7.5"}));
  EXPECT_EQ(readBytes(file("FREE.VDK")), cardBytes(fit("HELLO", 80) + "WORLD~", {}, {}));
  EXPECT_FALSE(std::filesystem::exists(file("FREE.TEM")));
}

// ESC ends the page at once: typed at speed, ESC and the digits after it are not F1 (which the
// page would refuse) but the end of the page and the first keyword.
TEST_F(VondrikCardsTest, EscAndDigitsTypedAtSpeedEndThePageAndStartTheKeyword) {
  ASSERT_NO_FATAL_FAILURE(start({PROGRAM}));
  if (IsSkipped()) return;
  ASSERT_TRUE(waitFor("Enter MONITOR TYPE"));
  type("M");
  chooseCardFile("FAST", true);
  ASSERT_NO_FATAL_FAILURE(openNewCardPage());
  session().sendBytes("abc\x1b" "1995");  // one write: as fast as a terminal can send it
  ASSERT_TRUE(waitFor(KEYWORDS_HELP));
  ASSERT_TRUE(waitFor("1995"));
  press("Enter");
  press("F5");
  ASSERT_TRUE(waitFor(VALUES_HELP));
  press("F5");
  ASSERT_TRUE(waitFor(SAVE_PROMPT));
  press("F6");
  ASSERT_TRUE(waitFor(MENU_TITLE));
  quit();
  EXPECT_EQ(readBytes(file("FAST.VDK")), cardBytes("ABC", {"1995"}, {}));
}

}  // namespace
