// TOLVADDR --import: CSV rows or vCards added after the last address of an address file, all
// of them or none.
#include <algorithm>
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

// A postcode that the ZIP field cannot hold ("G1V 2M2", "SW1A 1AA") goes at the end of the
// city line, as an envelope prints it; the ZIP field stays blank.
void movePostcodeToCity(GivenAddress& given, ImportProblems& problems) {
  std::string postcode = trimLeft(trimRight(given.values[ZIP]));
  if (postcode.empty() || (isZipCode(postcode) && postcode.size() <= static_cast<size_t>(fieldWidth(ZIP)))) return;
  problems.warn(given.lines[ZIP], given.where[ZIP] + ": \"" + postcode +
                                      "\" is not a ZIP code; it goes at the end of the city line");
  std::string city = trimRight(given.values[CITY]);
  given.values[CITY] = city.empty() ? postcode : city + " " + postcode;
  given.values[ZIP].clear();
}

// The stored form of the address, or nothing when it has a problem (added) or is empty (left
// out with a warning). A value longer than its field is cut, with a warning.
std::optional<AddressValues> checkedAddress(GivenAddress given, ImportProblems& problems) {
  movePostcodeToCity(given, problems);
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
    std::optional<std::string> value =
        importedValue(text, fieldWidth(k), given.where[k], line, problems, OverLength::Cut);
    if (value && k == ZIP) *value = trimLeft(*value);
    ok = ok && value.has_value();
    values[k] = value.value_or("");
  }
  if (!ok) return std::nullopt;
  if (isEmptyAddress(values)) {
    problems.warn(given.line, "an empty address is left out");
    return std::nullopt;
  }
  return values;
}

// The stored fields of the address file's addresses (erased ones left out).
std::vector<std::string> storedAddresses(AddresserState& state) {
  std::vector<std::string> stored;
  if (!fileExists(addressFileName(state.sessionName))) return stored;
  openAddressFile(state);
  requireWholeRecords(state.addressFile);
  for (long n = 1; n <= state.recordCount; ++n) {
    std::string record = readAddress(state, n);
    if (!isErasedAddress(record)) stored.push_back(record.substr(0, ADDRESS_FIELDS_LENGTH));
  }
  state.addressFile.close();
  return stored;
}

struct CheckedAddress {
  long line;
  AddressValues values;
};

// Adds the addresses after the last record of the address file, in one atomic replacement,
// unless a problem was found. An address whose seven fields equal one already in the file, or
// one before it in the same import, is skipped with a warning (kept with --keep-duplicates).
void appendAddresses(AddresserState& state, const std::vector<CheckedAddress>& addresses,
                     const AddressImportOptions& options, ImportProblems& problems) {
  std::string name = addressFileName(state.sessionName);
  FileLock lock;
  lockForImport(lock, name, state.sessionName, LOC_IMPORT_LOCK);
  std::vector<std::string> known = storedAddresses(state);
  size_t inFile = known.size();
  std::string records;
  long added = 0, duplicates = 0;
  for (const CheckedAddress& address : addresses) {
    std::string record = newAddressRecord(address.values);
    std::string fields = record.substr(0, ADDRESS_FIELDS_LENGTH);
    auto same = std::find(known.begin(), known.end(), fields);
    if (same != known.end() && !options.keepDuplicates) {
      ++duplicates;
      problems.warn(address.line, same - known.begin() < static_cast<long>(inFile)
                                      ? "the same address is already in " + name + "; it is skipped"
                                      : "the same address stands before in this file; it is skipped");
      continue;
    }
    known.push_back(fields);
    records += record;
    ++added;
  }
  if (!problems.empty()) return;
  appendRecordsAtomically(name, records, LOC_IMPORT_WRITE);
  problems.setSummary(importSummary(name, countOf(added, "address", "addresses") + " added, " +
                                              countOf(duplicates, "duplicate", "duplicates") + " skipped",
                                    problems));
}

void importGiven(AddresserState& state, const std::vector<GivenAddress>& given,
                 const AddressImportOptions& options, ImportProblems& problems) {
  std::vector<CheckedAddress> addresses;
  for (const GivenAddress& address : given) {
    std::optional<AddressValues> values = checkedAddress(address, problems);
    if (values) addresses.push_back({address.line, *values});
  }
  if (given.empty() && problems.empty()) problems.addForFile("no addresses found");
  if (problems.empty()) appendAddresses(state, addresses, options, problems);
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

// The lines of a text, without the empty ones.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = text.find('\n', start);
    std::string line = trimLeft(trimRight(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A value on one line: its lines joined with ", ".
std::string oneLine(const std::string& text) { return joinedNonEmpty(linesOf(text), ", "); }

void setGiven(GivenAddress& given, int field, std::string value, const VcardProperty& from, std::string where) {
  given.values[field] = std::move(value);
  given.lines[field] = from.line;
  given.where[field] = std::move(where);
}

void takeName(const Vcard& card, GivenAddress& given) {
  if (const VcardProperty* fn = findProperty(card, "FN")) {
    setGiven(given, NAME, oneLine(vcardText(fn->value)), *fn, "FN");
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
  std::string box = oneLine(parts[0]);
  std::vector<std::string> street = linesOf(parts[2]);
  std::string boxLine = box.empty() ? "" : "PO BOX " + box;
  // The first street line is the address; the other lines and the extended address the second.
  std::vector<std::string> second;
  if (!street.empty()) second.assign(street.begin() + 1, street.end());
  second.push_back(oneLine(parts[1]));
  if (!street.empty()) second.push_back(boxLine);
  setGiven(given, ADDRESS, street.empty() ? boxLine : street[0], *adr, "ADR street");
  setGiven(given, ADDRESS2, joinedNonEmpty(second, ", "), *adr, "ADR extended address");
  setGiven(given, CITY, joinedNonEmpty({oneLine(parts[3]), oneLine(parts[4])}, ", "), *adr, "ADR locality and region");
  setGiven(given, ZIP, oneLine(parts[5]), *adr, "ADR postal code");
  if (!parts[6].empty()) {
    problems.warn(adr->line, "ADR country \"" + oneLine(parts[6]) + "\" is left out: an address has no field for it");
  }
}

// A property whose CHARSET could not be read keeps its bytes (read as UTF-8, or as Windows-1252
// when they are not UTF-8), with a warning.
void warnOfCharsets(const Vcard& card, ImportProblems& problems) {
  for (const VcardProperty& property : card.properties) {
    if (property.badCharset.empty()) continue;
    problems.warn(property.line, property.name + ": the value is not text in CHARSET=" + property.badCharset +
                                     "; it is read as it stands");
  }
}

GivenAddress givenFromVcard(const Vcard& card, ImportProblems& problems) {
  GivenAddress given;
  given.line = card.line;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    given.lines[k] = card.line;
    given.where[k] = addressColumnNames()[k];
  }
  warnOfCharsets(card, problems);
  takeName(card, given);
  if (const VcardProperty* org = findProperty(card, "ORG")) {
    setGiven(given, COMPANY, oneLine(joinedNonEmpty(vcardComponents(org->value), ", ")), *org, "ORG");
  }
  takeAddress(card, given, problems);
  if (const VcardProperty* tel = chooseProperty(card, "TEL", hasTenDigits)) {
    setGiven(given, PHONE, vcardText(tel->value), *tel, "TEL");
  }
  return given;
}

}  // namespace

bool isBlankText(std::string_view text) { return text.find_first_not_of(" \t\n") == std::string_view::npos; }

void importAddressesCsv(AddresserState& state, std::string_view csv, ImportProblems& problems,
                        const AddressImportOptions& options) {
  std::vector<GivenAddress> given;
  if (!isBlankText(csv)) {
    for (const CsvImportRow& row : readCsvImport(csv, csvFieldNames(), problems)) given.push_back(givenFromCsv(row));
  }
  importGiven(state, given, options, problems);
}

void importAddressesVcard(AddresserState& state, std::string_view vcards, ImportProblems& problems,
                          const AddressImportOptions& options) {
  VcardText text = readVcards(vcards);
  if (!text.ok()) problems.add(text.errorLine, text.error);
  std::vector<GivenAddress> given;
  for (const Vcard& card : text.cards) {
    const VcardProperty* version = findProperty(card, "VERSION");
    if (version && version->value != "2.1" && version->value != "3.0" && version->value != "4.0") {
      problems.add(version->line, "vCard version " + version->value + " is not read: only 2.1, 3.0 and 4.0");
      continue;
    }
    given.push_back(givenFromVcard(card, problems));
  }
  importGiven(state, given, options, problems);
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
