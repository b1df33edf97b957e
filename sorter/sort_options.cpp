#include "sorter/sort_options.h"

#include <cctype>

namespace sorter {

namespace {

const char* const MSG_INVALID = "Invalid command line argument ignored";
const char* const MSG_OUT_OF_RANGE = "Out-of-range /M<length> parameter ignored";
const char* const MSG_BEFORE_KEYS =
    "/M<length> parameter must appear before any key parameter -- parameter ignored";
const char* const MSG_F_AND_M = "/F and /M parameters are incompatible -- second one ignored";
const char* const MSG_F_AND_T = "/F and /T parameters are incompatible -- second one ignored";
const char* const MSG_NO_IN_PLACE = "Argument error(s) encountered -- In-place sort not allowed";
const char* const MSG_TWO_NAMES = "Two file names specified";
const char* const MSG_OPEN_OUTPUT = "Open failure on output file";
const char* const PARAMETERS_END = "--";

// The scan's working state: the options being built and the messages so far.
struct Scan {
  ScanResult result;
  SortOptions& options = result.options;

  void reject(const char* message) {
    result.messages.push_back(message);
    options.argumentError = true;
  }
};

char charAt(const std::string& text, size_t pos) { return pos < text.size() ? text[pos] : '\0'; }

bool isKeyStart(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == '+' || c == '-' ||
         c == 'L' || c == 'l';
}

void scanTerminator(Scan& scan, const std::string& argument) {
  SortOptions& options = scan.options;
  if (options.fSeen) return scan.reject(MSG_F_AND_T);
  options.tSeen = true;
  options.recordMode = RecordMode::Terminated;
  options.terminator = static_cast<uint8_t>(charAt(argument, 2));
}

void scanMaximum(Scan& scan, const std::string& argument) {
  SortOptions& options = scan.options;
  if (options.fSeen) return scan.reject(MSG_F_AND_M);
  if (!options.keyTable.empty()) return scan.reject(MSG_BEFORE_KEYS);
  size_t pos = 2;
  int n = readNumber(argument, pos);
  options.mSeen = true;
  if (n <= SHORTEST_LINE_LIMIT) return scan.reject(MSG_OUT_OF_RANGE);
  options.maxRecord = static_cast<uint16_t>(n + 2);
}

void scanFixed(Scan& scan, const std::string& argument) {
  SortOptions& options = scan.options;
  if (options.mSeen) return scan.reject(MSG_F_AND_M);
  if (options.tSeen) return scan.reject(MSG_F_AND_T);
  if (!options.keyTable.empty()) return scan.reject(MSG_BEFORE_KEYS);
  size_t pos = 2;
  int n = readNumber(argument, pos);
  if (n < 1 || n > MAX_FIXED_LENGTH) return scan.reject(MSG_OUT_OF_RANGE);
  options.fSeen = true;
  options.recordMode = RecordMode::Fixed;
  options.keyKinds |= KIND_FIXED;
  options.maxRecord = static_cast<uint16_t>(n);
}

void scanKey(Scan& scan, const std::string& argument) {
  SortOptions& options = scan.options;
  if (options.keyTable.size() >= MAX_KEYS) return scan.reject(MSG_INVALID);
  SortKey key;
  bool ascending = true;
  size_t pos = 1;
  char c = charAt(argument, pos);
  if (c == 'L' || c == 'l') {
    key.flags |= KEY_FOLD_CASE;
    options.keyKinds |= KIND_FOLDED;
    ++pos;
    c = charAt(argument, pos);
  } else {
    options.keyKinds |= KIND_PLAIN;
  }
  if (c == '+' || c == '-') {
    ascending = c == '+';
    ++pos;
  }
  const int maxRecord = options.maxRecord;
  int s = readNumber(argument, pos);
  int start = (s > 0 && s < maxRecord) ? s - 1 : 0;
  int length = maxRecord - start;
  if (charAt(argument, pos) == ':') {
    ++pos;
    int n = readNumber(argument, pos);
    if (n > 0 && n < maxRecord - start) length = n;
  }
  key.start = static_cast<uint16_t>(start);
  key.length = static_cast<uint16_t>(length);
  if (ascending) key.flags |= KEY_ASCENDING;
  options.keyTable.push_back(key);
}

void scanParameter(Scan& scan, const std::string& argument) {
  char c = charAt(argument, 1);
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'R':
      scan.options.reverse = true;
      return;
    case 'T':
      return scanTerminator(scan, argument);
    case 'M':
      return scanMaximum(scan, argument);
    case 'F':
      return scanFixed(scan, argument);
  }
  if (isKeyStart(c)) return scanKey(scan, argument);
  scan.reject(MSG_INVALID);
}

// The steps taken for a file name; false when the program must stop.
bool scanFileName(Scan& scan, const std::string& name, FileSteps& files) {
  SortOptions& options = scan.options;
  std::vector<std::string>& messages = scan.result.messages;
  if (!options.inputName.empty()) {
    messages.push_back(MSG_TWO_NAMES);
    return false;
  }
  if (options.argumentError) {
    messages.push_back(MSG_NO_IN_PLACE);
    return false;
  }
  std::string replacedName;
  switch (files.openInput(name, replacedName)) {
    case InputOpening::NotFound:
      messages.push_back("File " + name + " not found");
      return false;
    case InputOpening::NotRegular:
      messages.push_back("ABORT -- File " + name + " is not a regular file");
      return false;
    case InputOpening::Opened:
      break;
  }
  options.inputName = name;
  options.replacedName = replacedName;
  options.temporaryName = temporaryNameFor(replacedName);
  if (!files.createTemporary(options.temporaryName)) {
    messages.push_back(MSG_OPEN_OUTPUT);
    return false;
  }
  return true;
}

void finishScan(SortOptions& options) {
  if (options.keyTable.empty()) {
    options.keyTable.push_back(SortKey{0, DEFAULT_KEY_LENGTH, KEY_ASCENDING});
    if (options.reverse) options.keyKinds |= KIND_PLAIN;
  }
  if (options.reverse) {
    for (SortKey& key : options.keyTable) key.flags ^= KEY_ASCENDING;
  }
}

}  // namespace

int16_t readNumber(const std::string& text, size_t& pos) {
  bool negative = false;
  char sign = charAt(text, pos);
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    ++pos;
  }
  uint16_t value = 0;
  while (std::isdigit(static_cast<unsigned char>(charAt(text, pos)))) {
    value = static_cast<uint16_t>(value * 10 + (text[pos] - '0'));
    ++pos;
  }
  if (negative) value = static_cast<uint16_t>(-value);
  return static_cast<int16_t>(value);
}

std::string temporaryNameFor(const std::string& inputName) {
  size_t folderEnd = inputName.find_last_of("/\\");
  size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  size_t dot = inputName.rfind('.');
  size_t cut = (dot == std::string::npos || dot < nameStart) ? inputName.size() : dot;
  return inputName.substr(0, cut) + ".$$$";
}

ScanResult scanArguments(const std::vector<std::string>& arguments, FileSteps& files) {
  Scan scan;
  bool parametersEnded = false;
  for (const std::string& argument : arguments) {
    if (!parametersEnded && argument == PARAMETERS_END) {
      parametersEnded = true;
      continue;
    }
    if (parametersEnded || argument.empty() || argument[0] != '/' ||
        files.isExistingFile(argument)) {
      if (!scanFileName(scan, argument, files)) {
        scan.result.stopped = true;
        return scan.result;
      }
      continue;
    }
    scanParameter(scan, argument);
  }
  finishScan(scan.options);
  return scan.result;
}

}  // namespace sorter
