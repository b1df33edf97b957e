// The 240-byte address record of a ".ADR" file: seven text fields, left-aligned and filled
// with blanks to their widths, then 37 reserved bytes that nothing reads.
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int ADDRESS_RECORD_LENGTH = 240;
constexpr int ADDRESS_FIELD_COUNT = 7;
// Bytes 0-202 hold the fields; the reserved tail follows.
constexpr int ADDRESS_FIELDS_LENGTH = 203;

// The fields in record (and screen) order.
enum AddressField { NAME = 0, COMPANY, ADDRESS, ADDRESS2, CITY, ZIP, PHONE };

struct FieldSpan {
  int offset;
  int width;
};

constexpr std::array<FieldSpan, ADDRESS_FIELD_COUNT> ADDRESS_SPANS = {
    {{0, 36}, {36, 36}, {72, 36}, {108, 36}, {144, 36}, {180, 10}, {190, 13}}};

// The seven texts of an address, each as wide as its field once it comes from a record.
using AddressValues = std::array<std::string, ADDRESS_FIELD_COUNT>;

// The stored width of a field.
inline int fieldWidth(int field) { return ADDRESS_SPANS[field].width; }

// The bytes of one field of a record.
std::string_view addressField(std::string_view record, int field);
// The seven fields of a record.
AddressValues addressValues(std::string_view record);
// Puts the values into the record's fields, each cut or blank-padded to its width; the
// reserved tail of the record stays as it is.
void setAddressValues(std::string& record, const AddressValues& values);
// A new record: the values, and a reserved tail of blanks.
std::string newAddressRecord(const AddressValues& values);
// What deletion leaves: bytes 0-202 blank, the reserved tail kept.
void eraseAddress(std::string& record);
// Whether the record's fields (bytes 0-202) are all blanks, as deletion leaves them.
bool isErasedAddress(std::string_view record);

// The ZIP code as labels and envelopes print it: the whole field when its last four
// characters read as a number above 0 (a ZIP+4), otherwise its first five characters.
std::string zipPart(std::string_view zip);
// The city field cut after its last character above blank.
std::string cutCity(std::string_view city);
