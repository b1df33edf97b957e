// The real TOLVADDR in a real terminal (tmux at 80 x 25): a new mailing list named at start-up,
// three addresses typed through the address screen, one of them found by the locate screen, and
// the address file compared byte for byte after quitting.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/program_test.h"

namespace {

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVADDR";
const std::string MENU_TITLE = "TOLVANE ADDRESSER (tm)";

struct Address {
  std::string name, company, address, address2, city, zip, phoneDigits, phone;
};

const std::vector<Address> ADDRESSES = {
    {"John Smith", "Acme Tools", "12 Main St", "", "Springfield, IL", "62701", "2175550101",
     "(217)555-0101"},
    {"Mary Jones", "Blue Sky Inc", "400 Oak Ave", "Suite 9", "Dayton, OH", "45402-1234",
     "9375550102", "(937)555-0102"},
    {"Peter Brown", "Corner Shop", "7 Elm Rd", "", "Austin, TX", "73301", "5125550103",
     "(512)555-0103"},
};

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string fit(const std::string& text, size_t width) {
  std::string out = upper(text);
  out.resize(width, ' ');
  return out;
}

std::string addressRecord(const Address& a) {
  return fit(a.name, 36) + fit(a.company, 36) + fit(a.address, 36) + fit(a.address2, 36) +
         fit(a.city, 36) + fit(a.zip, 10) + fit(a.phone, 13) + std::string(37, ' ');
}

class TolvaddrTest : public e2e::ProgramTest {
 protected:
  void SetUp() override { start({PROGRAM}); }

  // Types a field's text and ENTER, or only the text when it fills the field.
  void typeField(const std::string& text, size_t length) {
    if (!text.empty()) session().typeText(text);
    if (text.size() < length) session().sendKeys({"Enter"});
  }

  // The start-up: the colour scheme and the name of a new address file.
  void startOnNewFile(const std::string& name) {
    ASSERT_TRUE(waitFor("Enter monitor type"));
    session().typeText("C");
    ASSERT_TRUE(waitFor("Enter FILENAME for this session (no extension):"));
    session().typeText(name);
    session().sendKeys({"Enter"});
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }

  // The address screen from the main menu: the addresses one after another, then F1.
  void enterAddresses(const std::vector<Address>& addresses) {
    session().typeText("e");
    ASSERT_TRUE(waitFor("ENTER COMPANY NAMES"));
    for (size_t i = 0; i < addresses.size(); ++i) {
      SCOPED_TRACE(addresses[i].name);
      ASSERT_NO_FATAL_FAILURE(enterAddress(addresses[i], static_cast<int>(i)));
    }
    session().sendKeys({"F1"});
    ASSERT_TRUE(waitFor(MENU_TITLE));
  }

  // Labels one across for every record from the main menu, up to the closing pause.
  void printAllAsLabels() {
    session().typeText("P");
    ASSERT_TRUE(waitFor("Start printing at what record (ENTER for 1):"));
    session().sendKeys({"Enter", "Enter"});
    session().typeText("L");
    ASSERT_TRUE(waitFor("Press EXIT, BACK or PRINT"));
    session().sendKeys({"F4"});
    ASSERT_TRUE(session().waitFor("Press ENTER to continue.", std::chrono::seconds(60)))
        << session().screen();
  }

  // "E" at the mode question, the seven fields and F6; waits for the next round of the screen.
  void enterAddress(const Address& a, int recordsBefore) {
    session().typeText("E");
    ASSERT_TRUE(waitFor("LAST ENTERED: # " + std::to_string(recordsBefore)));
    typeField(a.name, 36);
    typeField(a.company, 36);
    typeField(a.address, 36);
    typeField(a.address2, 36);
    typeField(a.city, 36);
    typeField(a.zip, 10);
    typeField(a.phoneDigits, 10);
    ASSERT_TRUE(waitFor("Press EXIT, BACK or SAVE"));
    session().sendKeys({"F6"});
    ASSERT_TRUE(session().waitUntilGone("Press EXIT, BACK or SAVE")) << session().screen();
    ASSERT_TRUE(waitFor("E-Enter  U-Update  D-Delete"));
  }
};

TEST_F(TolvaddrTest, ThreeAddressesTypedAndOneFoundAreOnDiskByteForByte) {
  ASSERT_NO_FATAL_FAILURE(startOnNewFile("mail"));
  EXPECT_TRUE(waitFor("CURRENT FILE: MAIL.ADR"));
  ASSERT_NO_FATAL_FAILURE(enterAddresses(ADDRESSES));

  session().typeText("L");
  ASSERT_TRUE(waitFor("Enter search string"));
  session().typeText("jones");
  session().sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("RECORD #:  2"));
  std::vector<std::string> rows = session().lines();
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(rows[0], "MARY JONES");
  EXPECT_EQ(rows[5], "45402-1234");
  EXPECT_EQ(rows[6], "(937)555-0102");
  EXPECT_EQ(rows[9], "Press any key to continue, S to stop");
  session().typeText("x");
  ASSERT_TRUE(waitFor(MENU_TITLE));

  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(fileBytes("MAIL.ADR"),
            addressRecord(ADDRESSES[0]) + addressRecord(ADDRESSES[1]) + addressRecord(ADDRESSES[2]));
}

TEST_F(TolvaddrTest, AddressesSortedByZipPrintAsOneAcrossLabels) {
  ASSERT_NO_FATAL_FAILURE(startOnNewFile("labels"));
  ASSERT_NO_FATAL_FAILURE(enterAddresses(ADDRESSES));

  // SORTER, beside the program, sorts the file by ZIP code: 45402, 62701, 73301.
  session().typeText("S");
  ASSERT_TRUE(waitFor("Sort by Name, City, or Zip (N/C/Z):"));
  session().typeText("z");
  ASSERT_TRUE(session().waitFor(MENU_TITLE, std::chrono::seconds(30))) << session().screen();
  EXPECT_EQ(fileBytes("LABELS.ADR"),
            addressRecord(ADDRESSES[1]) + addressRecord(ADDRESSES[0]) + addressRecord(ADDRESSES[2]));

  // A margin of 5 and one blank line at the top, then labels one across.
  session().typeText("C");
  ASSERT_TRUE(waitFor("RETURN ADDRESS"));
  for (int k = 0; k < 4; ++k) session().sendKeys({"Enter"});
  session().typeText("5");
  session().sendKeys({"Enter", "Enter", "Enter"});
  session().typeText("1");
  session().sendKeys({"Enter", "Enter"});
  ASSERT_TRUE(waitFor(MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(printAllAsLabels());
  session().sendKeys({"Enter"});
  ASSERT_TRUE(waitFor(MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());

  std::ifstream golden(std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/addresser/e2e_labels_by_zip.prn",
                       std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty()) << "no golden file";
  EXPECT_EQ(fileBytes("PRINTER.OUT"), expected);
  EXPECT_EQ(fileBytes("COMPANY.DAT"), "\r\n\r\n\r\n\r\n 5 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n");
}

// The terminal is brought up to date only now and then during a print run, but at its end it
// shows the run as it ended: the number of the last record, and the closing pause.
TEST_F(TolvaddrTest, ALongLabelRunEndsWithItsLastRecordNumberOnTheScreen) {
  const int count = 20000;
  std::string records;
  for (int i = 1; i <= count; ++i) {
    records += addressRecord({"PERSON " + std::to_string(i), "COMPANY", "1 MAIN ST", "",
                              "CITY, ST", "12345", "", ""});
  }
  writeFile("LONG.ADR", records);
  ASSERT_TRUE(waitFor("Enter monitor type"));
  session().typeText("C");
  ASSERT_TRUE(waitFor("Enter FILENAME for this session (no extension):"));
  session().typeText("long");
  session().sendKeys({"Enter"});
  ASSERT_TRUE(waitFor(MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(printAllAsLabels());
  std::vector<std::string> rows = session().lines();
  ASSERT_GE(rows.size(), 18u);
  EXPECT_NE(rows[17].find(std::to_string(count)), std::string::npos) << session().screen();
  session().sendKeys({"Enter"});
  ASSERT_TRUE(waitFor(MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());
  // Six lines a label: three fields of 36, the city line and two empty lines.
  const std::string cityLine = "CITY, ST 12345\r\n";
  EXPECT_EQ(fileBytes("PRINTER.OUT").size(), size_t{count} * (3 * (36 + 2) + cityLine.size() + 4));
}

}  // namespace
