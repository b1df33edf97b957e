// The real TOLVADDR in a real terminal (tmux at 80 x 25): a new mailing list named at start-up,
// three addresses typed through the address screen, one of them found by the locate screen, and
// the address file compared byte for byte after quitting.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_checks.h"

namespace {

using e2e::TmuxSession;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVADDR";
const std::string TERMINAL = "xterm-256color";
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

class TolvaddrTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    if (!e2e::terminfoInstalled(TERMINAL)) GTEST_SKIP() << "no terminfo entry for " << TERMINAL;
    session_ = std::make_unique<TmuxSession>(std::vector<std::string>{PROGRAM},
                                             e2e::SessionOptions{TERMINAL, "C.UTF-8"});
    ASSERT_TRUE(session_->started()) << "tmux did not start";
  }

  TmuxSession& session() { return *session_; }

  testing::AssertionResult waitFor(const std::string& text) {
    return e2e::screenShows(session(), text);
  }

  std::string fileBytes(const std::string& name) {
    std::ifstream in(session().directory() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Types a field's text and ENTER, or only the text when it fills the field.
  void typeField(const std::string& text, size_t length) {
    if (!text.empty()) session().typeText(text);
    if (text.size() < length) session().sendKeys({"Enter"});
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

 private:
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TolvaddrTest, ThreeAddressesTypedAndOneFoundAreOnDiskByteForByte) {
  ASSERT_TRUE(waitFor("Enter monitor type"));
  session().typeText("C");
  ASSERT_TRUE(waitFor("Enter FILENAME for this session (no extension):"));
  session().typeText("mail");
  session().sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("CURRENT FILE: MAIL.ADR"));
  ASSERT_TRUE(waitFor(MENU_TITLE));

  session().typeText("e");
  ASSERT_TRUE(waitFor("ENTER COMPANY NAMES"));
  for (size_t i = 0; i < ADDRESSES.size(); ++i) {
    SCOPED_TRACE(ADDRESSES[i].name);
    ASSERT_NO_FATAL_FAILURE(enterAddress(ADDRESSES[i], static_cast<int>(i)));
  }
  session().sendKeys({"F1"});
  ASSERT_TRUE(waitFor(MENU_TITLE));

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

  session().typeText("Q");
  std::optional<int> status = session().waitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session().screen();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(fileBytes("MAIL.ADR"),
            addressRecord(ADDRESSES[0]) + addressRecord(ADDRESSES[1]) + addressRecord(ADDRESSES[2]));
}

}  // namespace
