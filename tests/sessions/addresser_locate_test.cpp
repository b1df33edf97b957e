// Scripted sessions of "LOCATE ADDRESS": what is searched, "A" for all, stopping, and nothing
// found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addresser/address_transfer.h"
#include "sessions/addresser_session.h"

namespace {

const std::string PROMPT = "Enter search string (name, company, address, phone or A for ALL): ";

// Keeps row 8 of every found record shown ("RECORD #:  n", the number as printNumber prints
// it), once per record.
void watchFoundRecords(TestConsole& tc, std::vector<std::string>& shown) {
  tc.terminal.watchPresents([&shown](const Screen& screen) {
    std::string row = screen.rowText(8);
    if (row.rfind("RECORD #: ", 0) == 0 && (shown.empty() || shown.back() != row)) {
      shown.push_back(row);
    }
  });
}

class Locate : public AddresserSession {
 protected:
  void SetUp() override {
    std::vector<Address> addresses = sampleAddresses();
    addresses.push_back({});  // a deleted record
    addresses.push_back({"ANNA OWENS", "", "", "MAIN ST", "SMITHTOWN, NY", "11787", ""});
    useAddressFile(addressFileBytes(addresses));
  }

  // Runs a search with its keys; returns the records shown.
  std::vector<std::string> search(const std::function<void(ScriptedTerminal&)>& keys) {
    TestConsole t(addresserStyle());
    std::vector<std::string> shown;
    watchFoundRecords(t, shown);
    keys(t.terminal);
    EXPECT_FALSE(t.runUntilScriptEnds([&] { locateScreen(t.con, state); }));
    return shown;
  }
};

TEST_F(Locate, TheSearchFieldFollowsThePrompt) {
  returnsToMenu(locateScreen);
  EXPECT_TRUE(centredAt(tc, 2, "LOCATE ADDRESS"));
  EXPECT_TRUE(centredAt(tc, 7, PROMPT));
  EXPECT_EQ(tc.con.row(), 8);
  EXPECT_EQ(tc.con.col(), 25);
}

TEST_F(Locate, FindsATextInTheNameCompanyFirstAddressLineOrTelephoneOnly) {
  struct Case {
    std::string text;
    std::vector<std::string> records;
  };
  const std::vector<Case> cases = {
      {"SMITH", {"RECORD #:  1"}},     // a name; not the city SMITHTOWN of record 5
      {"SKY", {"RECORD #:  2"}},       // a company
      {"OAK", {"RECORD #:  2"}},       // the first address line
      {"555-0103", {"RECORD #:  3"}},  // the telephone
      {"MAIN ST", {"RECORD #:  1"}},   // not the second address line of record 5
      {"AN", {"RECORD #:  5"}},        // ANNA; "A" alone would be every record
      {"62701", {}},                  // ZIP codes are not searched
      {"SUITE", {}},                  // nor the second address line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> shown = search([&](ScriptedTerminal& keys) {
      keys.type(c.text).enter();
      for (size_t i = 0; i < c.records.size(); ++i) keys.type(" ");
      if (c.records.empty()) keys.enter();
    });
    EXPECT_EQ(shown, c.records);
  }
}

TEST_F(Locate, AListsEveryRecordIncludingADeletedOne) {
  std::vector<std::string> shown = search([](ScriptedTerminal& keys) { keys.type("a").enter().type("12345"); });
  EXPECT_EQ(shown, (std::vector<std::string>{"RECORD #:  1", "RECORD #:  2", "RECORD #:  3",
                                             "RECORD #:  4", "RECORD #:  5"}));
}

TEST_F(Locate, AFoundRecordShowsItsFieldsItsNumberAndTheKeys) {
  tc.terminal.type("BLUE").enter();
  returnsToMenu(locateScreen);
  const std::vector<std::string> expected = {
      "MARY JONES", "BLUE SKY INC", "400 OAK AVE", "SUITE 9", "DAYTON, OH", "45402-1234",
      "(937)555-0102", "RECORD #:  2", "", "Press any key to continue, S to stop"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tc.row(static_cast<int>(i) + 1), expected[i]);
  EXPECT_EQ(tc.textAt(8, 1, 13), "RECORD #:  2 ");
  EXPECT_EQ(tc.row(11), "");
}

TEST_F(Locate, SStopsTheScan) {
  for (const char* stop : {"S", "s"}) {
    std::vector<std::string> shown =
        search([&](ScriptedTerminal& keys) { keys.type("A").enter().type("x").type(stop); });
    EXPECT_EQ(shown, (std::vector<std::string>{"RECORD #:  1", "RECORD #:  2"}));
  }
}

TEST_F(Locate, NothingFoundIsSaidBelowTheSearchField) {
  tc.terminal.type("NOBODY").enter();
  returnsToMenu(locateScreen);
  EXPECT_EQ(tc.row(9), "");
  EXPECT_EQ(tc.row(10), "NO RECORDS FOUND");
  EXPECT_EQ(tc.textAt(24, 29, 24), "Press ENTER to continue.");
  EXPECT_TRUE(centredAt(tc, 7, PROMPT));
}

TEST_F(Locate, EnterAloneAndFunctionKeysOtherThanF1BeepAndTheScreenStartsAgain) {
  tc.terminal.enter().fkey(2).fkey(6).fkey(1);
  EXPECT_TRUE(returnsToMenu(locateScreen));
  EXPECT_EQ(tc.terminal.beeps(), 3);
}

}  // namespace

namespace {

// An address imported with its accents is found as it is typed on the screen, without them.
TEST_F(Locate, FindsAnImportedNameTypedWithoutItsAccents) {
  ImportProblems problems("in.vcf");
  AddresserState importer;
  importer.sessionName = "TEST";
  importAddressesVcard(importer,
                       "BEGIN:VCARD\nFN:Jos\xC3\xA9 M\xC3\xBCller\nORG:Caf\xC3\xA8 Cr\xC3\xA9me\nEND:VCARD\n", problems);
  ASSERT_TRUE(problems.empty());
  for (const std::string typed : {"MULLER", "JOSE M", "CAFE CREME", "CREM"}) {
    SCOPED_TRACE(typed);
    std::vector<std::string> shown = search([&](ScriptedTerminal& keys) { keys.type(typed).enter().type(" "); });
    EXPECT_EQ(shown, std::vector<std::string>{"RECORD #:  6"});
  }
  EXPECT_EQ(search([](ScriptedTerminal& keys) { keys.type("MOLLER").enter().enter(); }), std::vector<std::string>{});
}

}  // namespace
