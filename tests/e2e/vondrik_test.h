// The fixture of the end-to-end tests of VONDRIK: the one-program fixture and the steps that
// more than one test takes from the main menu (a card file chosen, a template designed, a card
// entered through it).
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/program_test.h"

namespace e2e {

class VondrikTest : public ProgramTest {
 protected:
  static inline const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/VONDRIK";
  static inline const std::string MENU_TITLE = "VONDRIK Information Management System";
  static inline const std::string KEYWORDS_HELP = "Enter keywords for this card.";
  static inline const std::string VALUES_HELP = "Enter numerical values for this card.";
  static inline const std::string SAVE_PROMPT = " EXIT, BACK or SAVE ";

  // Chooses a card file on the file-name entry screen; a new one is confirmed with "Y".
  void chooseCardFile(const std::string& name, bool isNew) {
    ASSERT_TRUE(waitFor("VONDRIK FILE NAME ENTRY"));
    type(name);
    press("Enter");
    if (isNew) {
      ASSERT_TRUE(waitFor("I register this as a brand new card file."));
      type("Y");
    }
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }

  // T on the main menu, GO, the lines typed one under the other from column 1, ESC and SAVE.
  void designTemplate(const std::vector<std::string>& lines) {
    type("T");
    ASSERT_TRUE(waitFor("EXIT or GO to work on template design"));
    press("F6");
    ASSERT_TRUE(waitFor("Use brackets for field containers."));
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) {
        press("Down");
        press("Home");
      }
      type(lines[i]);
    }
    press("Escape");
    ASSERT_TRUE(waitFor(SAVE_PROMPT));
    press("F6");
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }

  // C on the main menu and a new card through the template, once the screen shows formText:
  // the fields, the keywords and the values typed, each ended with ENTER, F5 after the keywords
  // and after the values, and SAVE.
  void enterCard(const std::string& formText, const std::vector<std::string>& fields,
                 const std::vector<std::string>& keywords,
                 const std::vector<std::string>& values) {
    type("C");
    ASSERT_TRUE(waitFor("Enter card number (ENTER for new card):"));
    press("Enter");
    ASSERT_TRUE(waitFor(formText));
    typeEach(fields);
    ASSERT_TRUE(waitFor(KEYWORDS_HELP));
    typeEach(keywords);
    press("F5");
    ASSERT_TRUE(waitFor(VALUES_HELP));
    typeEach(values);
    press("F5");
    ASSERT_TRUE(waitFor(SAVE_PROMPT));
    press("F6");
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }

 private:
  void typeEach(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      type(text);
      press("Enter");
    }
  }
};

}  // namespace e2e
