// The address record's fields, deletion and the ZIP and city texts that labels print.
#include "addresser/address_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AddressRecord, FieldsArePaddedToTheirWidthsAndANewRecordHasABlankTail) {
  AddressValues values = {"ANN", "CO", "1 ST", "", "OSLO", "12345", "(212)555-0100"};
  std::string record = newAddressRecord(values);
  ASSERT_EQ(record.size(), 240u);
  EXPECT_EQ(record.substr(0, 36), "ANN" + std::string(33, ' '));
  EXPECT_EQ(record.substr(36, 36), "CO" + std::string(34, ' '));
  EXPECT_EQ(record.substr(144, 36), "OSLO" + std::string(32, ' '));
  EXPECT_EQ(record.substr(180, 10), "12345     ");
  EXPECT_EQ(record.substr(190, 13), "(212)555-0100");
  EXPECT_EQ(record.substr(203), std::string(37, ' '));
  EXPECT_EQ(addressValues(record)[ZIP], "12345     ");
}

TEST(AddressRecord, RewritingAndErasingKeepTheReservedTail) {
  std::string tail(37, '#');
  std::string record = newAddressRecord({"OLD"}) .substr(0, 203) + tail;
  setAddressValues(record, {"NEW NAME"});
  EXPECT_EQ(record.substr(0, 8), "NEW NAME");
  EXPECT_EQ(record.substr(8, 195), std::string(195, ' '));
  EXPECT_EQ(record.substr(203), tail);
  EXPECT_FALSE(isErasedAddress(record));
  eraseAddress(record);
  EXPECT_EQ(record, std::string(203, ' ') + tail);
  EXPECT_TRUE(isErasedAddress(record));
}

TEST(AddressRecord, ARecordWithOnlyACityOrOnlyATelephoneIsNotErased) {
  EXPECT_FALSE(isErasedAddress(newAddressRecord({"", "", "", "", "X"})));
  EXPECT_FALSE(isErasedAddress(newAddressRecord({"", "", "", "", "", "", "("})));
  EXPECT_TRUE(isErasedAddress(newAddressRecord({})));
}

TEST(ZipPart, TheWholeFieldOnlyForAZipPlusFour) {
  struct Case {
    std::string zip, printed;
  };
  const Case cases[] = {
      {"12345     ", "12345"},      {"12345-6789", "12345-6789"}, {"12345-0000", "12345"},
      {"123456789 ", "123456789 "}, {"          ", "     "},      {"1234      ", "1234 "},
  };
  for (const Case& c : cases) EXPECT_EQ(zipPart(c.zip), c.printed) << c.zip;
}

TEST(CutCity, EndsAtTheLastCharacterAboveBlank) {
  EXPECT_EQ(cutCity("AUSTIN, TX" + std::string(26, ' ')), "AUSTIN, TX");
  EXPECT_EQ(cutCity(" LEADING   "), " LEADING");
  EXPECT_EQ(cutCity(std::string(36, ' ')), "");
}

}  // namespace
