// TOLVADDR --import of address books as phones, mail programs and address-book programs write
// them (tests/fixtures/addresser/import, written from the published formats): the records
// byte for byte, the warnings and the summary, --strict, duplicates.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "addresser/address_transfer.h"
#include "support/harness.h"

namespace {

std::string fixture(const std::string& name) {
  return readFileBytes(std::string(TOLVANE_SOURCE_DIR) + "/tests/fixtures/addresser/import/" + name);
}

struct ImportRun {
  int status;
  std::string err;
};

// TOLVADDR --import LIST FILE [options] with the fixture copied into the test's directory.
ImportRun importFixture(const std::string& name, std::vector<std::string> options = {}) {
  writeFileBytes(name, fixture(name));
  std::vector<std::string> arguments = {"--import", "LIST", name};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::istringstream in;
  std::ostringstream out, err;
  std::optional<int> status = runCommandLineMode(addresserModes(), arguments, CommandStreams{in, out, err});
  return {status.value_or(-1), err.str()};
}

std::string records(const std::vector<AddressValues>& addresses) {
  std::string bytes;
  for (const AddressValues& values : addresses) bytes += newAddressRecord(values);
  return bytes;
}

std::string lines(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += message + "\n";
  return text;
}

struct FixtureCase {
  std::string file;
  std::vector<AddressValues> addresses;
  std::vector<std::string> warnings;  // after "FILE:" ... ": warning: "
};

// The warning at the header of an export that names the columns it does not read: all but those
// given.
std::string unreadColumns(const std::string& file, const std::vector<std::string>& read) {
  std::string header = fixture(file).substr(0, fixture(file).find("\r\n"));
  std::string list;
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = header.find(',', start);
    std::string heading = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (heading.front() == '"') heading = heading.substr(1, heading.size() - 2);
    if (std::find(read.begin(), read.end(), heading) != read.end()) continue;
    list += (list.empty() ? "\"" : ", \"") + heading + "\"";
  }
  return "1: warning: columns are not read: " + list;
}

const std::vector<FixtureCase>& csvFixtures() {
  static const std::vector<FixtureCase> cases = {
      {"google_contacts.csv",
       {{"JOS\x90 M\x9A" "LLER", "CAF\x90 DU NORD", "RUE DU RH\x93NE 12", "", "GEN\x8AVE", "1204", "(212)555-0100"},
        {"ADA TREMBLAY", "UNIVERSIT\x90 LAVAL", "CRESCENT MOON DRIVE", "555-ASD", "QU\x90" "BEC, QC G1V 2M2", "",
         "(418)555-0134"},
        {"LUKASZ WISNIEWSKI", "", "", "", "", "", ""}},
       {unreadColumns("google_contacts.csv",
                      {"Name", "Given Name", "Additional Name", "Family Name", "Name Prefix", "Name Suffix",
                       "Phone 1 - Value", "Phone 2 - Value", "Address 1 - Street", "Address 1 - City",
                       "Address 1 - PO Box", "Address 1 - Region", "Address 1 - Postal Code",
                       "Address 1 - Extended Address", "Organization 1 - Name"}),
        "5: warning: column \"Address 1 - Postal Code\": \"G1V 2M2\" is not a ZIP code; it goes at the end of the city line",
        "7: warning: column \"Name\": \"\xC5\x81\" (U+0141) as \"L\"",
        "7: warning: column \"Name\": \"\xC5\x9B\" (U+015B) as \"s\"",
        "7: warning: column \"Phone 1 - Value\": \"555-0100\" has not ten digits; the telephone is left blank"}},
      {"outlook.csv",
       {{"FRAN\x80OIS LEF\x8AVRE", "CAF\x90 DU NORD", "1 RUE SAINTE-CATHERINE", "BUREAU 200", "MONTR\x90" "AL, QC H2X 1Z4", "",
         "(514)555-0142"},
        {"DR. ANNA M. OWENS", "", "12 OAK AVE", "", "SMITHTOWN, NY", "11787", "(631)555-0111"}},
       {unreadColumns("outlook.csv",
                      {"Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Business Street",
                       "Business Street 2", "Business Street 3", "Business City", "Business State",
                       "Business Postal Code", "Home Street", "Home Street 2", "Home Street 3", "Home City",
                       "Home State", "Home Postal Code", "Other Street", "Other Street 2", "Other Street 3",
                       "Other City", "Other State", "Other Postal Code", "Assistant's Phone", "Business Phone",
                       "Business Phone 2", "Car Phone", "Company Main Phone", "Home Phone", "Home Phone 2",
                       "Mobile Phone", "Other Phone", "Primary Phone", "Radio Phone", "TTY/TDD Phone",
                       "Business Address PO Box", "Home Address PO Box", "Other Address PO Box"}),
        "2: warning: column \"Business Postal Code\": \"H2X 1Z4\" is not a ZIP code; it goes at the end of the city line",
        "2: warning: text that is not UTF-8 is read as Windows-1252"}},
  };
  return cases;
}

const std::vector<FixtureCase>& vcardFixtures() {
  static const std::vector<FixtureCase> cases = {
      {"phone_21.vcf",
       {{"JOS\x90 M\x9A" "LLER", "", "RUE DU RH\x93NE 12", "B\x83TIMENT C", "GEN\x8AVE", "1204", "(212)555-0100"},
        {"FRAN\x80OIS LEF\x8AVRE", "CAF\x90 DU NORD", "1 RUE SAINTE-CATHERINE", "", "MONTR\x90" "AL, QC H2X 1Z4", "",
         "(514)555-0142"},
        {"JAN KOWALSKI L\xA2" "DZ", "ACME", "", "", "", "", ""}},
       {"7: warning: ADR country \"Suisse\" is left out: an address has no field for it",
        "16: warning: text that is not UTF-8 is read as Windows-1252",
        "19: warning: ADR country \"Canada\" is left out: an address has no field for it",
        "19: warning: ADR postal code: \"H2X 1Z4\" is not a ZIP code; it goes at the end of the city line",
        "28: warning: FN: \"\xC5\x81\" (U+0141) as \"L\"", "28: warning: FN: \"\xC5\xBA\" (U+017A) as \"z\"",
        "29: warning: ORG: the value is not text in CHARSET=X-NO-SUCH-SET; it is read as it stands"}},
      {"gmail_30.vcf",
       {{"ADA TREMBLAY", "UNIVERSIT\x90 LAVAL", "CRESCENT MOON DRIVE", "555-ASD, UNIT 4", "QU\x90" "BEC, QC G1V 2M2", "",
         "(418)555-0134"},
        {"SIR BARTHOLOMEW", "", "10 DOWNING STREET", "FLOOR 3", "LONDON SW1A 2AA", "", ""}},
       {"7: warning: ADR country \"CA\" is left out: an address has no field for it",
        "7: warning: ADR postal code: \"G1V 2M2\" is not a ZIP code; it goes at the end of the city line",
        "14: warning: FN: longer than 36 characters; cut to \"SIR BARTHOLOMEW\"",
        "16: warning: TEL: \"020 7946 0958\" has not ten digits; the telephone is left blank",
        "17: warning: ADR country \"United Kingdom\" is left out: an address has no field for it",
        "17: warning: ADR postal code: \"SW1A 2AA\" is not a ZIP code; it goes at the end of the city line"}},
      {"iphone_crcrlf.vcf",
       {{"SIOBH\xA0N O'BRIEN", "SMITH & S\x99HNE - EXPORT", "12 BEACON ST", "", "BOSTON, MA", "02108", "(617)555-0123"}},
       {"5: warning: FN: \"\xE2\x80\x99\" (U+2019) as \"'\"", "6: warning: ORG: \"\xE2\x80\x93\" (U+2013) as \"-\"",
        "8: warning: ADR country \"United States\" is left out: an address has no field for it"}},
      {"utf16le.vcf",
       {{"\x8FSA \xA5\xA3\xA5" "EZ", "\x92RO FISK", "OSTERGADE 5", "", "\x8FRHUS", "8000", "(303)555-0167"}},
       {"4: warning: ORG: \"\xC3\xB8\" (U+00F8) as \"o\"",
        "6: warning: ADR country \"Danmark\" is left out: an address has no field for it",
        "6: warning: ADR street: \"\xC3\x98\" (U+00D8) as \"O\""}},
  };
  return cases;
}

std::string expectedMessages(const FixtureCase& c) {
  std::vector<std::string> messages;
  for (const std::string& warning : c.warnings) messages.push_back(c.file + ":" + warning);
  return lines(messages);
}

std::string summary(size_t added, size_t duplicates, size_t warnings) {
  auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  return std::string("LIST.ADR: ") + count(added, "address", "addresses") + " added, " +
         count(duplicates, "duplicate", "duplicates") + " skipped, " + count(warnings, "warning", "warnings") + ".\n";
}

std::vector<FixtureCase> allFixtures() {
  std::vector<FixtureCase> all = vcardFixtures();
  all.insert(all.end(), csvFixtures().begin(), csvFixtures().end());
  return all;
}

TEST(AddressImportFixtures, ExportsOfPhonesMailAndAddressBookProgramsAreReadWithTheirWarnings) {
  for (const FixtureCase& c : allFixtures()) {
    TestDir dir;
    ImportRun run = importFixture(c.file);
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.err, expectedMessages(c) + summary(c.addresses.size(), 0, c.warnings.size())) << c.file;
    EXPECT_EQ(readFileBytes("LIST.ADR"), records(c.addresses)) << c.file;
  }
}

TEST(AddressImportFixtures, StrictRefusesEveryFixtureThatWarnsAndWritesNothing) {
  for (const FixtureCase& c : allFixtures()) {
    TestDir dir;
    ImportRun run = importFixture(c.file, {"--strict"});
    EXPECT_EQ(run.status, 1) << c.file;
    std::string errors = expectedMessages(c);
    for (size_t at; (at = errors.find(": warning: ")) != std::string::npos;) errors.replace(at, 11, ": ");
    EXPECT_EQ(run.err, errors) << c.file;
    EXPECT_FALSE(fileExists("LIST.ADR")) << c.file;
  }
}

TEST(AddressImportFixtures, TheSameAddressesTwiceAreSkippedUnlessKept) {
  TestDir dir;
  const FixtureCase& gmail = vcardFixtures()[1];
  ASSERT_EQ(importFixture(gmail.file).status, 0);
  ImportRun again = importFixture(gmail.file);
  EXPECT_EQ(again.status, 0);
  std::string expected = expectedMessages(gmail);
  // Each skipped address is warned of at its card's BEGIN:VCARD line, after the card's other warnings.
  expected.insert(expected.find("gmail_30.vcf:7:"), "gmail_30.vcf:1: warning: the same address is already in LIST.ADR; it is skipped\n");
  expected.insert(expected.find("gmail_30.vcf:14:"), "gmail_30.vcf:12: warning: the same address is already in LIST.ADR; it is skipped\n");
  EXPECT_EQ(again.err, expected + summary(0, 2, gmail.warnings.size() + 2));
  EXPECT_EQ(readFileBytes("LIST.ADR"), records(gmail.addresses));

  EXPECT_EQ(importFixture(gmail.file, {"--keep-duplicates"}).status, 0);
  EXPECT_EQ(readFileBytes("LIST.ADR"), records(gmail.addresses) + records(gmail.addresses));

  // Twice in one file: the second is skipped, and --strict refuses the file.
  TestDir other;
  std::string card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\nEND:VCARD\n";
  writeFileBytes("twice.vcf", card + card);
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runCommandLineMode(addresserModes(), {"--import", "LIST", "twice.vcf"}, CommandStreams{in, out, err}), 0);
  EXPECT_EQ(err.str(), "twice.vcf:5: warning: the same address stands before in this file; it is skipped\n" + summary(1, 1, 1));
  EXPECT_EQ(readFileBytes("LIST.ADR"), records({{"ANN", "", "", "", "", "", ""}}));
}

TEST(AddressImportFixtures, AFileWithoutAddressesIsRefused) {
  for (const std::string& text : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE"),
                                  std::string("\r\n\r\n"), std::string("NAME,ZIP\r\n")}) {
    TestDir dir;
    writeFileBytes("empty.vcf", text);
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLineMode(addresserModes(), {"--import", "LIST", "empty.vcf"}, CommandStreams{in, out, err}), 1);
    EXPECT_EQ(err.str(), "empty.vcf: no addresses found\n") << text;
    EXPECT_FALSE(fileExists("LIST.ADR"));
  }
}

}  // namespace

namespace {

TEST(AddressImportFixtures, CsvSeparatorsAndHeadersThatNameNoField) {
  struct Case {
    std::string text;
    std::vector<std::string> options;
    int status;
    std::string err;
  };
  const std::string noField =
      "in.csv:1: no column names a field of an address; the headings read are NAME, COMPANY NAME, ADDRESS, "
      "ADDRESS 2, \"CITY, ST\", ZIP and PHONE, and those of Google Contacts and Outlook exports (First Name, "
      "Last Name, Company, Home Street, Home City, Home State, Home Postal Code, Address 1 - Street, "
      "Phone 1 - Value ...)\n";
  const std::vector<Case> cases = {
      {"NAME;CITY, ST;ZIP\nAnn;Rome, IT;00100\n", {}, 0, summary(1, 0, 0)},       // a semicolon, found
      {"NAME\tZIP\nAnn\t00100\n", {}, 0, summary(1, 0, 0)},                        // a tab
      {"NAME|ZIP\nAnn|00100\n", {"--separator", "|"}, 0, summary(1, 0, 0)},          // given
      {"EMAIL,NOTES\na@b,x\n", {}, 1, noField},
      {"NAME;ZIP\nAnn;00100\n", {"--separator", ","}, 1,                            // the wrong one given
       noField.substr(0, noField.size())},
  };
  for (const Case& c : cases) {
    TestDir dir;
    writeFileBytes("in.csv", c.text);
    std::vector<std::string> arguments = {"--import", "LIST", "in.csv"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLineMode(addresserModes(), arguments, CommandStreams{in, out, err}), c.status) << c.text;
    EXPECT_EQ(err.str(), c.err) << c.text;
    if (c.status == 0) {
      EXPECT_EQ(readFileBytes("LIST.ADR").substr(0, 3), "ANN") << c.text;
      EXPECT_EQ(readFileBytes("LIST.ADR").substr(180, 5), "00100") << c.text;
    }
  }
}

}  // namespace
