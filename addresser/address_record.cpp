#include "addresser/address_record.h"

#include <algorithm>

#include "base/numbers.h"
#include "console/services.h"

std::string_view addressField(std::string_view record, int field) {
  const FieldSpan& span = ADDRESS_SPANS[field];
  if (record.size() < static_cast<size_t>(span.offset)) return {};
  return record.substr(span.offset, span.width);
}

AddressValues addressValues(std::string_view record) {
  AddressValues values;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) values[k] = std::string(addressField(record, k));
  return values;
}

void setAddressValues(std::string& record, const AddressValues& values) {
  record.resize(ADDRESS_RECORD_LENGTH, ' ');
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    const FieldSpan& span = ADDRESS_SPANS[k];
    std::string text = values[k].substr(0, std::min<size_t>(values[k].size(), span.width));
    record.replace(span.offset, span.width, padRight(text, span.width));
  }
}

std::string newAddressRecord(const AddressValues& values) {
  std::string record(ADDRESS_RECORD_LENGTH, ' ');
  setAddressValues(record, values);
  return record;
}

void eraseAddress(std::string& record) {
  record.resize(ADDRESS_RECORD_LENGTH, ' ');
  std::fill(record.begin(), record.begin() + ADDRESS_FIELDS_LENGTH, ' ');
}

bool isErasedAddress(std::string_view record) {
  std::string_view fields = record.substr(0, std::min<size_t>(record.size(), ADDRESS_FIELDS_LENGTH));
  return std::all_of(fields.begin(), fields.end(), [](char c) { return c == ' '; });
}

std::string zipPart(std::string_view zip) {
  if (zip.size() >= 4 && numberValue(zip.substr(zip.size() - 4)) > 0) return std::string(zip);
  return std::string(zip.substr(0, std::min<size_t>(zip.size(), 5)));
}

std::string cutCity(std::string_view city) {
  return std::string(city.substr(0, static_cast<size_t>(lastNonBlank(city))));
}
