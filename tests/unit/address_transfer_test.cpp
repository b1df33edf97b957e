// TOLVADDR --export and --import on the address file, byte for byte.
#include <gtest/gtest.h>

#include "addresser/address_transfer.h"
#include "storage/file_lock.h"
#include "support/disk_space.h"
#include "support/harness.h"

namespace {

std::string address(const AddressValues& values) { return newAddressRecord(values); }

std::string exportOf(const std::string& name, bool vcard) {
  AddresserState state;
  state.sessionName = name;
  return vcard ? exportAddressesVcard(state) : exportAddressesCsv(state);
}

std::vector<std::string> importInto(const std::string& name, const std::string& text, bool vcard) {
  AddresserState state;
  state.sessionName = name;
  ImportProblems problems("in");
  if (vcard) {
    importAddressesVcard(state, text, problems);
  } else {
    importAddressesCsv(state, text, problems);
  }
  return problems.messages();
}

const std::string SMITH = address({"SMITH, J.", "ACME; \"BEST\" CO", "1 MAIN ST", "SUITE 4", "SPRINGFIELD, IL",
                                   "62701-1234", "(217)555-0100"});
const std::string CAFE = address({"CAF\x90 \xC9\xCD", "", "RUE 7\\8", "", "PARIS", "75001", ""});
const std::string LONG = address({std::string(36, 'N'), std::string(36, 'C'), std::string(36, 'A'),
                                  std::string(36, 'B'), "A, B, C", "1234567890", "(999)999-9999"});

TEST(AddressTransfer, CsvAndVcardRoundTripsGiveTheSameAddressFile) {
  TestDir dir;
  std::string deleted = address({"GONE", "", "", "", "X", "", ""});
  deleted.replace(0, 203, std::string(203, ' '));
  writeFileBytes("CLIENTS.ADR", SMITH + deleted + CAFE + LONG);
  const std::string kept = SMITH + CAFE + LONG;

  std::string csv = exportOf("CLIENTS", false);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
            "NAME,COMPANY NAME,ADDRESS,ADDRESS 2,\"CITY, ST\",ZIP,PHONE\r\n"
            "\"SMITH, J.\",\"ACME; \"\"BEST\"\" CO\",1 MAIN ST,SUITE 4,\"SPRINGFIELD, IL\",62701-1234,(217)555-0100\r\n");
  EXPECT_EQ(importInto("BYCSV", csv, false), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("BYCSV.ADR"), kept);

  std::string vcard = exportOf("CLIENTS", true);
  EXPECT_EQ(vcard.substr(0, vcard.find("END:VCARD") + 11),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:SMITH\\, J.\r\nN:SMITH\\, J.;;;;\r\nORG:ACME\\; \"BEST\" CO\r\n"
            "ADR:;SUITE 4;1 MAIN ST;SPRINGFIELD;IL;62701-1234;\r\nTEL:(217)555-0100\r\nEND:VCARD\r\n");
  EXPECT_EQ(importInto("BYVCARD", vcard, true), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("BYVCARD.ADR"), kept);
}

TEST(AddressTransfer, CsvImportStoresWhatTheScreensWouldStore) {
  TestDir dir;
  writeFileBytes("CLIENTS.ADR", SMITH);
  std::string csv =
      "Telephone,name,City,ZIP\n"
      "+1 (555) 123-4567,jane doe,rome,00100\n"
      "555.123.4567,bo,\"oslo, no\",\n"
      "12345,carl,bern,3000\n"
      ",,,\n"
      "555 1234 567,,,\n";
  EXPECT_EQ(importInto("CLIENTS", csv, false),
            (std::vector<std::string>{
                "in:4: warning: column \"Telephone\": \"12345\" has not ten digits; the telephone is left blank",
                "in:5: warning: an empty address is left out"}));
  EXPECT_EQ(readFileBytes("CLIENTS.ADR"),
            SMITH + address({"JANE DOE", "", "", "", "ROME", "00100", "(555)123-4567"}) +
                address({"BO", "", "", "", "OSLO, NO", "", "(555)123-4567"}) +
                address({"CARL", "", "", "", "BERN", "3000", ""}) + address({"", "", "", "", "", "", "(555)123-4567"}));
}

TEST(AddressTransfer, VcardImportTakesThePreferredOrFittingTelephoneAndAddress) {
  TestDir dir;
  std::string vcards =
      "BEGIN:VCARD\r\nVERSION:4.0\r\n"
      "N:Doe;Jane;Q.;Dr.;\r\n"                                    // no FN: the name from N
      "ORG:Acme;Sales\r\n"
      "TEL;TYPE=fax:123\r\n"                                      // not ten digits: passed over
      "TEL;TYPE=cell:tel:+1-555-010-0199\r\n"
      "TEL;TYPE=work:555-010-0100\r\n"
      "ADR;TYPE=home:;;1 Elm\\nBack door;Rome;;00100;\r\n"
      "ADR;TYPE=work;PREF=1:12;;;Springfield;IL;62701;\r\n"   // preferred, a box only
      "END:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nADR:;;9 Oak\\nFlat 2;Oslo;;0150;Norway\r\nTEL:5550100\r\nEND:VCARD\r\n";
  EXPECT_EQ(importInto("NEW", vcards, true),
            (std::vector<std::string>{
                "in:14: warning: ADR country \"Norway\" is left out: an address has no field for it",
                "in:15: warning: TEL: \"5550100\" has not ten digits; the telephone is left blank"}));
  EXPECT_EQ(readFileBytes("NEW.ADR"),
            address({"DR. JANE Q. DOE", "ACME, SALES", "PO BOX 12", "", "SPRINGFIELD, IL", "62701", "(555)010-0199"}) +
                address({"ANN", "", "9 OAK", "FLAT 2", "OSLO", "0150", ""}));
}

TEST(AddressTransfer, ImportWithAnyErrorWritesNothingAndSaysWhereItIs) {
  struct Case {
    const char* what;
    bool vcard;
    std::string text;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"CSV: a character outside code page 437; the warnings of the other rows are shown too", false,
       "NAME,ZIP,COMPANY\n" + std::string(37, 'n') + ",1,\nA,K1A 0B6,\nB,1,5 \xCE\xBB\n",
       {"in:2: warning: column \"NAME\": longer than 36 characters; cut to \"" + std::string(36, 'N') + "\"",
        "in:3: warning: column \"ZIP\": \"K1A 0B6\" is not a ZIP code; it goes at the end of the city line",
        "in:4: column \"COMPANY\": \"\xCE\xBB\" (U+03BB) has no code page 437 form"}},
      {"CSV: no column names a field", false, "EMAIL\na@b\n",
       {"in:1: no column names a field of an address; the headings read are NAME, COMPANY NAME, ADDRESS, "
        "ADDRESS 2, \"CITY, ST\", ZIP and PHONE, and those of Google Contacts and Outlook exports (First Name, "
        "Last Name, Company, Home Street, Home City, Home State, Home Postal Code, Address 1 - Street, "
        "Phone 1 - Value ...)"}},
      {"CSV: malformed line", false, "NAME\n\"A\n", {"in:2: quoted field is not closed"}},
      {"vCard: too long and a wrong version", true,
       "BEGIN:VCARD\nFN:A\nORG:" + std::string(37, 'x') + "\nEND:VCARD\nBEGIN:VCARD\nVERSION:5.0\nFN:B\nEND:VCARD\n",
       {"in:3: warning: ORG: longer than 36 characters; cut to \"" + std::string(36, 'X') + "\"",
        "in:6: vCard version 5.0 is not read: only 2.1, 3.0 and 4.0"}},
      {"vCard: malformed", true, "BEGIN:VCARD\nFN:A\n", {"in:1: vCard without END:VCARD"}},
  };
  for (const Case& c : cases) {
    TestDir dir;
    writeFileBytes("CLIENTS.ADR", SMITH);
    EXPECT_EQ(importInto("CLIENTS", c.text, c.vcard), c.messages) << c.what;
    EXPECT_EQ(readFileBytes("CLIENTS.ADR"), SMITH) << c.what;
    EXPECT_EQ(filesHere(), std::vector<std::string>{"CLIENTS.ADR"}) << c.what;
  }
}

TEST(AddressTransfer, TelephonesAndFormats) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> telephones = {
      {"(217)555-0100", "(217)555-0100"}, {"217 555 0100", "(217)555-0100"}, {"+1 217 555 0100", "(217)555-0100"},
      {"2175550100x", "(217)555-0100"},   {"555-0100", std::nullopt},        {"+44 20 7946 0958", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [given, stored] : telephones) EXPECT_EQ(storedTelephone(given), stored) << given;
  EXPECT_EQ(addressFormatOf("\xEF\xBB\xBF\r\nbegin:vcard\r\n"), "vcard");
  EXPECT_EQ(addressFormatOf("NAME,ZIP\n"), "csv");
  EXPECT_EQ(addressFormatOf(""), "csv");
}

TEST(AddressTransfer, AMissingOrIncompleteAddressFileIsRefused) {
  TestDir dir;
  EXPECT_THROW(exportOf("NONE", false), CommandLineError);
  EXPECT_TRUE(filesHere().empty());
  writeFileBytes("CLIENTS.ADR", SMITH + "PART");
  EXPECT_THROW(exportOf("CLIENTS", true), CommandLineError);
  EXPECT_THROW(importInto("CLIENTS", "NAME\nA\n", false), CommandLineError);
  EXPECT_EQ(readFileBytes("CLIENTS.ADR"), SMITH + "PART");

  FileLock screen;  // another program at work on the address file
  ASSERT_TRUE(screen.tryLock("HELD.ADR", 1));
  EXPECT_THROW(importInto("HELD", "NAME\nA\n", false), CommandLineError);
  EXPECT_FALSE(fileExists("HELD.ADR"));
}

}  // namespace
