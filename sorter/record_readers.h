// The three ways records are read from the input: text lines, groups of lines ended
// by a terminator, and fixed-length records. No byte of the input is dropped or split
// except by the text conventions: carriage returns are left out and Ctrl-Z ends the
// input. A last line without a line feed gets one.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "sorter/byte_streams.h"
#include "sorter/sort_options.h"

namespace sorter {

// The largest record a run file can carry (its length word is 16 bits, and a text
// record is stored with a terminating zero byte).
constexpr size_t MAX_STORED_RECORD = 65535;
constexpr char CARRIAGE_RETURN = 13;
constexpr char CTRL_Z = 26;

// Stops the sort when a text record is too long for a run file.
void checkTextLength(size_t length);

class RecordReader {
 public:
  virtual ~RecordReader() = default;
  // Reads the next record. Its bytes stay valid until the next call. False at the end.
  virtual bool next(std::string_view& record) = 0;
  // Whether the record just read holds a zero byte; readers that watch for zero bytes
  // anyway know it without a look at the record.
  virtual bool holdsZero(std::string_view record) const {
    return std::memchr(record.data(), 0, record.size()) != nullptr;
  }
};

// Splits text into lines (each with its line feed) under the text conventions. When
// the lines must be the whole input (an in-place sort, whose file they replace), a
// Ctrl-Z followed by anything but more Ctrl-Z bytes stops the sort instead of cutting
// the rest of the file off.
class LineSplitter {
 public:
  LineSplitter(ByteSource& source, bool wholeInput) : source_(source), wholeInput_(wholeInput) {}
  bool next(std::string_view& line);
  bool lineHadZero() const { return lineHasZero_; }

 private:
  void checkOnlyEndMarksFollow();
  // Looks for the next carriage return and Ctrl-Z at or after `from`.
  void findSpecials(const char* from, const char* end);
  bool finishAtEnd(std::string_view& line);

  ByteSource& source_;
  bool wholeInput_;
  std::string assembled_;
  bool ended_ = false;
  // Within the current buffer contents, the first carriage return and Ctrl-Z not yet
  // passed (the end of the buffer when none is left); valid while the source has not
  // refilled.
  unsigned long refillsSeen_ = ~0UL;
  const char* nextReturn_ = nullptr;
  const char* nextEnd_ = nullptr;
  const char* nextZero_ = nullptr;
  bool lineHasZero_ = false;
};

std::unique_ptr<RecordReader> makeRecordReader(const SortOptions& options, ByteSource& source);

}  // namespace sorter
