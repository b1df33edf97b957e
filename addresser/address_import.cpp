// TOLVADDR --import: CSV rows or vCards added after the last address of an address file, all
// of them or none.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "addresser/address_file.h"
#include "addresser/address_transfer.h"
#include "addresser/vcard.h"
#include "console/services.h"
#include "storage/file_lock.h"
#include "storage/files.h"
#include "base/cp437.h"
#include "transfer/csv.h"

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
// out with a warning). A value longer than its field is cut, with a warning; a postcode that
// is no ZIP code is moved to the city line of `given` first.
std::optional<AddressValues> checkedAddress(GivenAddress& given, ImportProblems& problems) {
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
  // The fields of every address so far: true for those of the file, false for the import's.
  std::unordered_map<std::string, bool> known;
  for (std::string& fields : storedAddresses(state)) known.emplace(std::move(fields), true);
  std::string records;
  long added = 0, duplicates = 0;
  for (const CheckedAddress& address : addresses) {
    std::string record = newAddressRecord(address.values);
    auto [same, isNew] = known.emplace(record.substr(0, ADDRESS_FIELDS_LENGTH), false);
    if (!isNew && !options.keepDuplicates) {
      ++duplicates;
      problems.warn(address.line, same->second ? "the same address is already in " + name + "; it is skipped"
                                               : "the same address stands before in this file; it is skipped");
      continue;
    }
    records += record;
    ++added;
  }
  if (!problems.empty()) return;
  appendRecordsAtomically(name, records, LOC_IMPORT_WRITE);
  problems.setSummary(importSummary(name, countOf(added, "address", "addresses") + " added, " +
                                              countOf(duplicates, "duplicate", "duplicates") + " skipped",
                                    problems));
}

void importGiven(AddresserState& state, std::vector<GivenAddress>& given,
                 const AddressImportOptions& options, ImportProblems& problems) {
  std::vector<CheckedAddress> addresses;
  for (GivenAddress& address : given) {
    std::optional<AddressValues> values = checkedAddress(address, problems);
    if (values) addresses.push_back({address.line, *values});
  }
  if (given.empty() && problems.empty()) problems.addForFile("no addresses found");
  if (problems.empty()) appendAddresses(state, addresses, options, problems);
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
std::string oneLine(const std::string& text) {
  if (text.find('\n') == std::string::npos) return text;
  return joinedNonEmpty(linesOf(text), ", ");
}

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

bool isBlankText(std::string_view text) { return text.find_first_not_of(" \t\n") == std::string_view::npos; }

// --- CSV -------------------------------------------------------------------------------------

// What a column of a CSV header holds: the address file's own headings, and those of the
// address-book exports of Google Contacts and Outlook.
enum class Part { None, Name, First, Middle, Last, Prefix, Suffix, Company, Street, Street2, Street3,
                  Extended, Box, City, Region, CityLine, Zip, Address2, Phone };

// The address a column belongs to; they are taken in this order, the first that holds anything.
constexpr int OWN_ADDRESS = 0;        // ADDRESS, "CITY, ST", ZIP ...
constexpr int NUMBERED_ADDRESS = 10;  // Google's "Address 1 - Street": 11, "Address 2 - ...": 12
constexpr int HOME_ADDRESS = 30;      // Outlook's "Home Street", then Business, then Other
constexpr int BUSINESS_ADDRESS = 31;
constexpr int OTHER_ADDRESS = 32;

struct ColumnPart {
  Part part = Part::None;
  int address = OWN_ADDRESS;
};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Part partNamed(const std::vector<std::pair<std::string, Part>>& parts, const std::string& heading) {
  for (const auto& [name, part] : parts) {
    if (name == heading) return part;
  }
  return Part::None;
}

// The headings that stand for one thing whatever address they belong to.
Part plainPart(const std::string& heading) {
  static const std::vector<std::pair<std::string, Part>> parts = {
      {"NAME", Part::Name},          {"FULL NAME", Part::Name},          {"DISPLAY NAME", Part::Name},
      {"FIRST NAME", Part::First},   {"GIVEN NAME", Part::First},        {"MIDDLE NAME", Part::Middle},
      {"ADDITIONAL NAME", Part::Middle}, {"LAST NAME", Part::Last},      {"FAMILY NAME", Part::Last},
      {"TITLE", Part::Prefix},       {"NAME PREFIX", Part::Prefix},      {"SUFFIX", Part::Suffix},
      {"NAME SUFFIX", Part::Suffix}, {"COMPANY NAME", Part::Company},    {"COMPANY", Part::Company},
      {"ORGANIZATION 1 - NAME", Part::Company}, {"ORGANIZATION NAME", Part::Company},
      {"ADDRESS", Part::Street},     {"ADDRESS 2", Part::Address2},      {"ADDRESS2", Part::Address2},
      {"CITY, ST", Part::CityLine},  {"CITY AND STATE", Part::CityLine}, {"CITY", Part::City},
      {"ZIP", Part::Zip},            {"ZIP CODE", Part::Zip},            {"PHONE", Part::Phone},
      {"TELEPHONE", Part::Phone}};
  return partNamed(parts, heading);
}

// The part of an address that a heading names after its address's prefix ("STREET 2").
Part addressPart(const std::string& rest) {
  static const std::vector<std::pair<std::string, Part>> parts = {
      {"STREET", Part::Street},  {"STREET 2", Part::Street2}, {"STREET 3", Part::Street3},
      {"EXTENDED ADDRESS", Part::Extended}, {"PO BOX", Part::Box}, {"ADDRESS PO BOX", Part::Box},
      {"CITY", Part::City},      {"REGION", Part::Region},    {"STATE", Part::Region},
      {"POSTAL CODE", Part::Zip}};
  return partNamed(parts, rest);
}

ColumnPart columnPart(const std::string& heading) {
  if (Part part = plainPart(heading); part != Part::None) return {part, OWN_ADDRESS};
  // A telephone: Outlook's "Home Phone", "Mobile Phone" ...; Google's "Phone 1 - Value".
  bool phone = heading.find("PHONE") != std::string::npos && heading.find("FAX") == std::string::npos;
  if (phone && (heading.find(" - ") == std::string::npos || endsWith(heading, " - VALUE"))) return {Part::Phone, 0};
  static const std::vector<std::pair<std::string, int>> prefixes = {
      {"HOME ", HOME_ADDRESS}, {"BUSINESS ", BUSINESS_ADDRESS}, {"OTHER ", OTHER_ADDRESS}};
  for (const auto& [prefix, address] : prefixes) {
    if (startsWith(heading, prefix)) return {addressPart(heading.substr(prefix.size())), address};
  }
  // "ADDRESS 1 - STREET"
  if (startsWith(heading, "ADDRESS ") && heading.size() > 12 && heading[8] >= '1' && heading[8] <= '9' &&
      heading.compare(9, 3, " - ") == 0) {
    return {addressPart(heading.substr(12)), NUMBERED_ADDRESS + (heading[8] - '0')};
  }
  return {};
}

struct CsvColumns {
  std::vector<ColumnPart> parts;      // one per column
  std::vector<std::string> headings;  // as the file has them
};

// The columns of the header; a warning names those that are not read, and a header of which no
// column is read is an error naming the headings that are.
std::optional<CsvColumns> readHeader(const CsvRow& header, ImportProblems& problems) {
  CsvColumns columns;
  std::vector<std::string> unread;
  std::vector<std::pair<Part, int>> seen;
  for (const std::string& cell : header.fields) {
    std::string heading = toCapitals(trimLeft(trimRight(utf8ToCp437(cell).bytes)));
    ColumnPart part = columnPart(heading);
    // Every telephone column counts (the first with a number is taken); of the others, a second
    // column of the same part of the same address is not read.
    std::pair<Part, int> key{part.part, part.part == Part::Phone ? static_cast<int>(seen.size()) : part.address};
    if (part.part != Part::None && std::find(seen.begin(), seen.end(), key) != seen.end()) part = {};
    if (part.part == Part::None) {
      unread.push_back("\"" + cell + "\"");
    } else {
      seen.push_back(key);
    }
    columns.parts.push_back(part);
    columns.headings.push_back(cell);
  }
  if (seen.empty()) {
    problems.add(header.line, "no column names a field of an address; the headings read are NAME, COMPANY NAME, "
                              "ADDRESS, ADDRESS 2, \"CITY, ST\", ZIP and PHONE, and those of Google Contacts "
                              "and Outlook exports (First Name, Last Name, Company, Home Street, Home City, "
                              "Home State, Home Postal Code, Address 1 - Street, Phone 1 - Value ...)");
    return std::nullopt;
  }
  if (!unread.empty()) {
    problems.warn(header.line, std::string(unread.size() == 1 ? "a column is" : "columns are") +
                                   " not read: " + joinedNonEmpty(unread, ", "));
  }
  return columns;
}

bool isBlankValue(const std::string& value) { return value.find_first_not_of(' ') == std::string::npos; }

// The values of one row by what their columns hold.
struct RowParts {
  const CsvColumns& columns;
  const CsvRow& row;
  // The first non-blank value of a part (of one address, or of any when `address` is -1), and
  // its column's heading.
  std::pair<std::string, std::string> value(Part part, int address = -1) const {
    for (size_t c = 0; c < columns.parts.size(); ++c) {
      const ColumnPart& column = columns.parts[c];
      if (column.part != part || (address >= 0 && column.address != address)) continue;
      if (!isBlankValue(row.fields[c])) return {row.fields[c], columns.headings[c]};
    }
    return {"", ""};
  }
  bool holdsAddress(int address) const {
    for (size_t c = 0; c < columns.parts.size(); ++c) {
      Part part = columns.parts[c].part;
      bool ofAddress = columns.parts[c].address == address && part != Part::None && part != Part::Phone &&
                       part != Part::Company && !(part >= Part::Name && part <= Part::Suffix);
      if (ofAddress && !isBlankValue(row.fields[c])) return true;
    }
    return false;
  }
};

void setFromColumn(GivenAddress& given, int field, const std::string& value, const std::string& heading) {
  given.values[field] = value;
  if (!heading.empty()) given.where[field] = "column \"" + heading + "\"";
}

void takeCsvName(const RowParts& parts, GivenAddress& given) {
  auto [name, heading] = parts.value(Part::Name);
  if (!name.empty()) {
    setFromColumn(given, NAME, oneLine(name), heading);
    return;
  }
  std::vector<std::string> pieces;
  std::string first;
  for (Part part : {Part::Prefix, Part::First, Part::Middle, Part::Last, Part::Suffix}) {
    auto [piece, from] = parts.value(part);
    pieces.push_back(oneLine(piece));
    if (first.empty()) first = from;
  }
  setFromColumn(given, NAME, joinedNonEmpty(pieces, " "), first);
}

// The address of the first group that holds one: the file's own columns, Google's numbered
// addresses, Outlook's Home, Business and Other.
int chosenAddress(const RowParts& parts) {
  std::vector<int> order = {OWN_ADDRESS, NUMBERED_ADDRESS + 1, HOME_ADDRESS, BUSINESS_ADDRESS};
  for (int n = 2; n <= 9; ++n) order.push_back(NUMBERED_ADDRESS + n);
  order.push_back(OTHER_ADDRESS);
  for (int address : order) {
    if (parts.holdsAddress(address)) return address;
  }
  return OWN_ADDRESS;
}

void takeCsvAddress(const RowParts& parts, GivenAddress& given) {
  int address = chosenAddress(parts);
  auto part = [&](Part p) { return parts.value(p, address); };
  std::vector<std::string> street;
  std::string streetHeading;
  for (Part p : {Part::Street, Part::Street2, Part::Street3}) {
    auto [text, heading] = part(p);
    for (const std::string& line : linesOf(text)) street.push_back(line);
    if (streetHeading.empty()) streetHeading = heading;
  }
  auto [box, boxHeading] = part(Part::Box);
  std::string boxLine = oneLine(box).empty() ? "" : "PO BOX " + oneLine(box);
  auto [second, secondHeading] = part(Part::Address2);
  auto [extended, extendedHeading] = part(Part::Extended);
  // The first street line is the address; the other lines, the extended address and the box
  // the second.
  std::vector<std::string> rest;
  if (!street.empty()) rest.assign(street.begin() + 1, street.end());
  rest.push_back(oneLine(second));
  rest.push_back(oneLine(extended));
  if (!street.empty()) rest.push_back(boxLine);
  setFromColumn(given, ADDRESS, street.empty() ? boxLine : street[0], street.empty() ? boxHeading : streetHeading);
  setFromColumn(given, ADDRESS2, joinedNonEmpty(rest, ", "),
                !secondHeading.empty() ? secondHeading : !extendedHeading.empty() ? extendedHeading : streetHeading);
  auto [cityLine, cityLineHeading] = part(Part::CityLine);
  auto [city, cityHeading] = part(Part::City);
  auto [region, regionHeading] = part(Part::Region);
  if (!cityLine.empty()) {
    setFromColumn(given, CITY, oneLine(cityLine), cityLineHeading);
  } else {
    setFromColumn(given, CITY, joinedNonEmpty({oneLine(city), oneLine(region)}, ", "),
                  cityHeading.empty() ? regionHeading : cityHeading);
  }
  auto [zip, zipHeading] = part(Part::Zip);
  setFromColumn(given, ZIP, oneLine(zip), zipHeading);
}

GivenAddress givenFromCsv(const CsvColumns& columns, const CsvRow& row) {
  GivenAddress given;
  given.line = row.line;
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    given.lines[k] = row.line;
    given.where[k] = "column \"" + addressColumnNames()[k] + "\"";
  }
  RowParts parts{columns, row};
  takeCsvName(parts, given);
  auto [company, companyHeading] = parts.value(Part::Company);
  setFromColumn(given, COMPANY, oneLine(company), companyHeading);
  takeCsvAddress(parts, given);
  auto [phone, phoneHeading] = parts.value(Part::Phone);
  setFromColumn(given, PHONE, phone, phoneHeading);
  return given;
}

// The addresses of a CSV text: the header, then one row per address.
std::vector<GivenAddress> givenFromCsvText(std::string_view text, char separator, ImportProblems& problems) {
  CsvTable table = readCsv(text, separator ? separator : csvSeparatorOf(text));
  std::optional<CsvColumns> columns;
  std::vector<GivenAddress> given;
  for (const CsvRow& row : table.rows) {
    if (row.emptyLine) continue;
    if (!columns) {
      columns = readHeader(row, problems);
      if (!columns) return {};
      continue;
    }
    if (row.fields.size() != columns->parts.size()) {
      problems.add(row.line, std::to_string(row.fields.size()) + " values where the header has " +
                                 std::to_string(columns->parts.size()));
      continue;
    }
    given.push_back(givenFromCsv(*columns, row));
  }
  if (!table.ok()) problems.add(table.errorLine, table.error);
  return given;
}

}  // namespace

void importAddressesCsv(AddresserState& state, std::string_view csv, ImportProblems& problems,
                        const AddressImportOptions& options) {
  std::vector<GivenAddress> given;
  if (!isBlankText(csv)) {
    given = givenFromCsvText(csv, options.separator, problems);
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
