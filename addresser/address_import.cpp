// TOLVADDR --import: CSV rows or vCards added after the last address of an address file, all
// of them or none.
#include <array>

#include "addresser/address_file.h"
#include "addresser/address_transfer.h"
#include "addresser/vcard.h"
#include "console/services.h"
#include "storage/file_lock.h"
#include "storage/files.h"
#include "transfer/csv_import.h"

namespace {

constexpr int LOC_IMPORT_WRITE = 3901;
constexpr int LOC_IMPORT_LOCK = 3902;

// One address as the text gives it: the seven values (UTF-8), and for each the line and the
// name that a message about it shows.
struct GivenAddress {
  long line = 0;
  std::array<std::string, ADDRESS_FIELD_COUNT> values;
  std::array<long, ADDRESS_FIELD_COUNT> lines{};
  std::array<std::string, ADDRESS_FIELD_COUNT> where;
};

bool isZipCode(std::string_view zip) {
  return zip.find_first_not_of("0123456789-./") == std::string_view::npos;
}

bool isEmptyAddress(const AddressValues& values) {
  for (const std::string& value : values) {
    if (!value.empty()) return false;
  }
  return true;
}

// The stored form of the address, or nothing when it has a problem (added) or is empty (left
// out with a warning).
std::optional<AddressValues> checkedAddress(const GivenAddress& given, ImportProblems& problems) {
  AddressValues values;
  bool ok = true;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    const std::string& text = given.values[k];
    long line = given.lines[k];
    if (k == PHONE) {
      std::optional<std::string> telephone = storedTelephone(text);
      if (!telephone && !trimLeft(text).empty()) {
        problems.warn(line, given.where[k] + ": \"" + text + "\" has not ten digits; the telephone is left blank");
      }
      values[k] = telephone.value_or("");
      continue;
    }
    std::optional<std::string> value = importedValue(text, fieldWidth(k), given.where[k], line, problems);
    if (value && k == ZIP) {
      *value = trimLeft(*value);
      if (!isZipCode(*value)) {
        problems.add(line, given.where[k] + ": \"" + text + "\" is not a ZIP code (digits, \"-\", \".\" and \"/\")");
        value.reset();
      }
    }
    ok = ok && value.has_value();
    values[k] = value.value_or("");
  }
  if (!ok) return std::nullopt;
  if (isEmptyAddress(values)) {
    problems.warn(given.line, "an empty address is left out");
    return std::nullopt;
  }
  if (values[CITY].empty() || values[CITY][0] == ' ') {
    problems.warn(given.lines[CITY], given.where[CITY] + " is empty or begins with a blank; \"Purge file\" would remove this address");
  }
  return values;
}

// Adds the addresses after the last record of the address file, in one atomic replacement.
void appendAddresses(AddresserState& state, const std::vector<AddressValues>& addresses) {
  std::string name = addressFileName(state.sessionName);
  FileLock lock;
  lockForImport(lock, name, state.sessionName, LOC_IMPORT_LOCK);
  if (fileExists(name)) {
    openAddressFile(state);
    requireWholeRecords(state.addressFile);
    state.addressFile.close();
  }
  std::string records;
  for (const AddressValues& values : addresses) records += newAddressRecord(values);
  appendRecordsAtomically(name, records, LOC_IMPORT_WRITE);
}

void importGiven(AddresserState& state, const std::vector<GivenAddress>& given, ImportProblems& problems) {
  std::vector<AddressValues> addresses;
  for (const GivenAddress& address : given) {
    std::optional<AddressValues> values = checkedAddress(address, problems);
    if (values) addresses.push_back(*values);
  }
  if (problems.empty()) appendAddresses(state, addresses);
}

// --- CSV -------------------------------------------------------------------------------------

// The header names each field answers to: the screen's label first.
const std::vector<std::vector<std::string>>& csvFieldNames() {
  static const std::vector<std::vector<std::string>> names = {
      {"NAME"},     {"COMPANY NAME", "COMPANY"},        {"ADDRESS"},        {"ADDRESS 2", "ADDRESS2"},
      {"CITY, ST", "CITY", "CITY AND STATE"}, {"ZIP", "ZIP CODE"}, {"PHONE", "TELEPHONE"}};
  return names;
}

GivenAddress givenFromCsv(const CsvImportRow& row) {
  GivenAddress given;
  given.line = row.line;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    given.values[k] = row.values[k];
    given.lines[k] = row.line;
    given.where[k] = "column \"" + addressColumnNames()[k] + "\"";
  }
  return given;
}

// --- vCard -----------------------------------------------------------------------------------

const VcardProperty* findProperty(const Vcard& card, const std::string& name) {
  for (const VcardProperty& property : card.properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

// The preferred property of a name, or the first that `fits`, or the first of all.
const VcardProperty* chooseProperty(const Vcard& card, const std::string& name,
                                    bool (*fits)(const VcardProperty&) = nullptr) {
  const VcardProperty* first = nullptr;
  const VcardProperty* fitting = nullptr;
  for (const VcardProperty& property : card.properties) {
    if (property.name != name) continue;
    if (property.preferred) return &property;
    if (!first) first = &property;
    if (!fitting && fits && fits(property)) fitting = &property;
  }
  return fitting ? fitting : first;
}

bool hasTenDigits(const VcardProperty& tel) { return storedTelephone(vcardText(tel.value)).has_value(); }

std::string joinedNonEmpty(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

void setGiven(GivenAddress& given, int field, std::string value, const VcardProperty& from, std::string where) {
  given.values[field] = std::move(value);
  given.lines[field] = from.line;
  given.where[field] = std::move(where);
}

void takeName(const Vcard& card, GivenAddress& given) {
  if (const VcardProperty* fn = findProperty(card, "FN")) {
    setGiven(given, NAME, vcardText(fn->value), *fn, "FN");
  } else if (const VcardProperty* n = findProperty(card, "N")) {
    std::vector<std::string> parts = vcardComponents(n->value);
    parts.resize(5);  // family; given; additional; prefixes; suffixes
    setGiven(given, NAME, joinedNonEmpty({parts[3], parts[1], parts[2], parts[0], parts[4]}, " "), *n, "N");
  }
}

void takeAddress(const Vcard& card, GivenAddress& given, ImportProblems& problems) {
  const VcardProperty* adr = chooseProperty(card, "ADR");
  if (!adr) return;
  std::vector<std::string> parts = vcardComponents(adr->value);
  parts.resize(7);  // post office box; extended address; street; locality; region; postal code; country
  const std::string& box = parts[0];
  std::vector<std::string> street;
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = parts[2].find('\n', start);
    street.push_back(parts[2].substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  std::string boxLine = box.empty() ? "" : "PO BOX " + box;
  std::string first = street[0].empty() ? boxLine : street[0];
  std::string second = parts[1];
  if (second.empty() && street.size() > 1) {
    second = joinedNonEmpty(std::vector<std::string>(street.begin() + 1, street.end()), ", ");
  }
  if (second.empty() && !street[0].empty()) second = boxLine;
  setGiven(given, ADDRESS, first, *adr, "ADR street");
  setGiven(given, ADDRESS2, second, *adr, "ADR extended address");
  setGiven(given, CITY, joinedNonEmpty({parts[3], parts[4]}, ", "), *adr, "ADR locality and region");
  setGiven(given, ZIP, parts[5], *adr, "ADR postal code");
  if (!parts[6].empty()) {
    problems.warn(adr->line, "ADR country \"" + parts[6] + "\" is left out: an address has no field for it");
  }
}

GivenAddress givenFromVcard(const Vcard& card, ImportProblems& problems) {
  GivenAddress given;
  given.line = card.line;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    given.lines[k] = card.line;
    given.where[k] = addressColumnNames()[k];
  }
  takeName(card, given);
  if (const VcardProperty* org = findProperty(card, "ORG")) {
    setGiven(given, COMPANY, joinedNonEmpty(vcardComponents(org->value), ", "), *org, "ORG");
  }
  takeAddress(card, given, problems);
  if (const VcardProperty* tel = chooseProperty(card, "TEL", hasTenDigits)) {
    setGiven(given, PHONE, vcardText(tel->value), *tel, "TEL");
  }
  return given;
}

}  // namespace

void importAddressesCsv(AddresserState& state, std::string_view csv, ImportProblems& problems) {
  std::vector<GivenAddress> given;
  for (const CsvImportRow& row : readCsvImport(csv, csvFieldNames(), problems)) given.push_back(givenFromCsv(row));
  importGiven(state, given, problems);
}

void importAddressesVcard(AddresserState& state, std::string_view vcards, ImportProblems& problems) {
  VcardText text = readVcards(vcards);
  if (!text.ok()) problems.add(text.errorLine, text.error);
  std::vector<GivenAddress> given;
  for (const Vcard& card : text.cards) {
    const VcardProperty* version = findProperty(card, "VERSION");
    if (version && version->value != "3.0" && version->value != "4.0") {
      problems.add(version->line, "vCard version " + version->value + " is not read: only 3.0 and 4.0");
      continue;
    }
    given.push_back(givenFromVcard(card, problems));
  }
  importGiven(state, given, problems);
}

std::optional<std::string> storedTelephone(std::string_view given) {
  std::string digits;
  for (char c : given) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
  if (digits.size() != 10) return std::nullopt;
  return "(" + digits.substr(0, 3) + ")" + digits.substr(3, 3) + "-" + digits.substr(6);
}

std::string addressFormatOf(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  std::string head = toCapitals(text.substr(start == std::string_view::npos ? 0 : start, 11));
  return head == "BEGIN:VCARD" ? "vcard" : "csv";
}
