// TOLVADDR --export: the addresses of an address file as CSV or as vCard.
#include <functional>

#include "addresser/address_file.h"
#include "addresser/address_transfer.h"
#include "addresser/vcard.h"
#include "storage/files.h"
#include "transfer/csv.h"

namespace {

// The values of every address that is not deleted, exported (UTF-8, no padding).
void forEachAddress(AddresserState& state, const std::function<void(const std::vector<std::string>&)>& take) {
  std::string name = addressFileName(state.sessionName);
  // Opening an address file creates it; an export must not leave an empty one behind.
  if (!fileExists(name)) throw CommandLineError(name + " not found");
  openAddressFile(state, RecordAccess::ReadOnly);
  requireWholeRecords(state.addressFile);
  std::vector<std::string> values(ADDRESS_FIELD_COUNT);
  for (long n = 1; n <= state.recordCount; ++n) {
    std::string record = readAddress(state, n);
    if (isErasedAddress(record)) continue;
    for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) values[k] = exportedValue(addressField(record, k));
    take(values);
  }
  state.addressFile.close();
}

// The city field as the locality and region of an ADR: split at its last ", ".
std::pair<std::string, std::string> localityAndRegion(const std::string& city) {
  size_t comma = city.rfind(", ");
  if (comma == std::string::npos) return {city, ""};
  return {city.substr(0, comma), city.substr(comma + 2)};
}

std::string vcardOf(const std::vector<std::string>& v) {
  std::string card = vcardLine("BEGIN:VCARD") + vcardLine("VERSION:3.0");
  card += vcardLine("FN:" + vcardEscaped(v[NAME]));
  card += vcardLine("N:" + vcardEscaped(v[NAME]) + ";;;;");
  if (!v[COMPANY].empty()) card += vcardLine("ORG:" + vcardEscaped(v[COMPANY]));
  if (!(v[ADDRESS] + v[ADDRESS2] + v[CITY] + v[ZIP]).empty()) {
    auto [locality, region] = localityAndRegion(v[CITY]);
    card += vcardLine("ADR:;" + vcardEscaped(v[ADDRESS2]) + ";" + vcardEscaped(v[ADDRESS]) + ";" +
                      vcardEscaped(locality) + ";" + vcardEscaped(region) + ";" + vcardEscaped(v[ZIP]) + ";");
  }
  if (!v[PHONE].empty()) card += vcardLine("TEL:" + vcardEscaped(v[PHONE]));
  return card + vcardLine("END:VCARD");
}

}  // namespace

const std::vector<std::string>& addressColumnNames() {
  static const std::vector<std::string> names = {"NAME",     "COMPANY NAME", "ADDRESS", "ADDRESS 2",
                                                 "CITY, ST", "ZIP",          "PHONE"};
  return names;
}

std::string exportAddressesCsv(AddresserState& state) {
  std::string csv = csvLine(addressColumnNames());
  forEachAddress(state, [&csv](const std::vector<std::string>& values) { csv += csvLine(values); });
  return csv;
}

std::string exportAddressesVcard(AddresserState& state) {
  std::string text;
  forEachAddress(state, [&text](const std::vector<std::string>& values) { text += vcardOf(values); });
  return text;
}
