// The command line of SORTER: its settings, the argument scan with every check and
// message, and the file steps taken when the scan meets the name of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorter {

enum class RecordMode { Lines, Terminated, Fixed };

// Bits of SortKey::flags.
constexpr uint16_t KEY_ASCENDING = 1;
constexpr uint16_t KEY_FOLD_CASE = 2;

// Bits of SortOptions::keyKinds.
constexpr unsigned KIND_PLAIN = 1;
constexpr unsigned KIND_FOLDED = 2;
constexpr unsigned KIND_FIXED = 4;

constexpr int MAX_KEYS = 30;
constexpr uint16_t DEFAULT_MAX_RECORD = 134;
constexpr uint16_t DEFAULT_KEY_LENGTH = 133;
constexpr int MAX_FIXED_LENGTH = 32766;
constexpr int SHORTEST_LINE_LIMIT = 132;

struct SortKey {
  uint16_t start = 0;   // byte offset of the key in the record
  uint16_t length = 0;  // bytes compared at most
  uint16_t flags = 0;   // KEY_ASCENDING, KEY_FOLD_CASE

  bool ascending() const { return (flags & KEY_ASCENDING) != 0; }
  bool foldCase() const { return (flags & KEY_FOLD_CASE) != 0; }
  bool operator==(const SortKey&) const = default;
};

struct SortOptions {
  RecordMode recordMode = RecordMode::Lines;
  uint16_t maxRecord = DEFAULT_MAX_RECORD;
  uint8_t terminator = 0;
  bool reverse = false;
  std::vector<SortKey> keyTable;
  unsigned keyKinds = 0;
  bool argumentError = false;
  bool mSeen = false;
  bool fSeen = false;
  bool tSeen = false;
  std::string inputName;      // as typed
  std::string replacedName;   // the file the sorted records replace: the input, or the
                              // file a symbolic link of that name leads to
  std::string temporaryName;  // beside the replaced file

  bool inPlace() const { return !inputName.empty(); }
  bool textRecords() const { return recordMode != RecordMode::Fixed; }
};

// What became of opening the input file.
enum class InputOpening {
  Opened,
  NotFound,    // missing, unreadable or a folder
  NotRegular,  // a FIFO, a device or a socket: it cannot be replaced by a sorted file
};

// What the scan does when it meets a file name: open the input and create the
// temporary file. Tests supply their own; the program uses the real files.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // True when the name is that of an existing file that is not a folder (an absolute
  // path begins with "/" like a parameter).
  virtual bool isExistingFile(const std::string& name) = 0;
  // Opens the input; on success `replacedName` is the file the sorted records replace.
  virtual InputOpening openInput(const std::string& name, std::string& replacedName) = 0;
  virtual bool createTemporary(const std::string& temporaryName) = 0;
};

struct ScanResult {
  SortOptions options;
  std::vector<std::string> messages;  // one line each, in the order they arose
  bool stopped = false;               // the program ends with exit status 1
};

// Reads the arguments (without the program name) in order, as the utility does. An
// argument that begins with "/" is a parameter unless it names an existing file; every
// argument after "--" is a file name.
ScanResult scanArguments(const std::vector<std::string>& arguments, FileSteps& files);

// The input name with its extension replaced by "$$$" (the extension is what follows
// the last "." after the last "/" or "\"; a name without one gets ".$$$" appended).
std::string temporaryNameFor(const std::string& inputName);

// A number as the utility reads it: an optional sign, then decimal digits, kept in a
// 16-bit signed value that wraps around. Advances pos past what was read.
int16_t readNumber(const std::string& text, size_t& pos);

}  // namespace sorter
