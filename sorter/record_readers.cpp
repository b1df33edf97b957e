#include "sorter/record_readers.h"

#include <algorithm>
#include <cstring>

#include "sorter/sort_abort.h"

namespace sorter {

namespace {



class LinesReader : public RecordReader {
 public:
  LinesReader(ByteSource& source, bool wholeInput) : lines_(source, wholeInput) {}
  bool next(std::string_view& record) override {
    if (!lines_.next(record)) return false;
    checkTextLength(record.size());
    return true;
  }
  bool holdsZero(std::string_view) const override { return lines_.lineHadZero(); }

 private:
  LineSplitter lines_;
};

// A record is a group of lines that ends with a line holding the terminator byte or,
// when the terminator is zero, with an empty line.
class TerminatedReader : public RecordReader {
 public:
  TerminatedReader(ByteSource& source, uint8_t terminator, bool wholeInput)
      : lines_(source, wholeInput), terminator_(static_cast<char>(terminator)) {}

  bool next(std::string_view& record) override {
    record_.clear();
    hasZero_ = false;
    std::string_view line;
    while (lines_.next(line)) {
      record_.append(line);
      hasZero_ = hasZero_ || lines_.lineHadZero();
      checkTextLength(record_.size());
      if (endsRecord(line)) break;
    }
    record = record_;
    return !record_.empty();
  }
  bool holdsZero(std::string_view) const override { return hasZero_; }

 private:
  bool endsRecord(std::string_view line) const {
    if (terminator_ == 0) return line == "\n";
    return line.find(terminator_) != std::string_view::npos;
  }

  LineSplitter lines_;
  char terminator_;
  std::string record_;
  bool hasZero_ = false;
};

class FixedReader : public RecordReader {
 public:
  FixedReader(ByteSource& source, size_t length) : source_(source), length_(length) {}

  bool next(std::string_view& record) override {
    source_.consume(pending_);
    pending_ = 0;
    size_t available = source_.require(length_);
    if (available == 0) return false;
    if (available < length_) abortSort(MSG_INCOMPLETE_RECORD);
    record = std::string_view(source_.data(), length_);
    pending_ = length_;
    return true;
  }

 private:
  ByteSource& source_;
  size_t length_;
  size_t pending_ = 0;  // bytes of the record handed out last, consumed on the next call
};

}  // namespace

void checkTextLength(size_t length) {
  if (length + 1 > MAX_STORED_RECORD) abortSort(MSG_TOO_LONG);
}

// The first `byte` in [from, end), or end when there is none.
const char* findByte(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, end - from);
  return found ? static_cast<const char*>(found) : end;
}

void LineSplitter::findSpecials(const char* from, const char* end) {
  if (refillsSeen_ != source_.refills()) {
    refillsSeen_ = source_.refills();
    nextReturn_ = findByte(from, end, CARRIAGE_RETURN);
    nextEnd_ = findByte(from, end, CTRL_Z);
    nextZero_ = findByte(from, end, '\0');
  }
  if (nextReturn_ < from) nextReturn_ = findByte(from, end, CARRIAGE_RETURN);
  if (nextEnd_ < from) nextEnd_ = findByte(from, end, CTRL_Z);
  if (nextZero_ < from) nextZero_ = findByte(from, end, '\0');
}

bool LineSplitter::finishAtEnd(std::string_view& line) {
  ended_ = true;
  if (assembled_.empty()) return false;
  assembled_.push_back('\n');
  line = assembled_;
  lineHasZero_ = std::memchr(assembled_.data(), 0, assembled_.size()) != nullptr;
  return true;
}

bool LineSplitter::next(std::string_view& line) {
  if (ended_) return false;
  assembled_.clear();
  while (true) {
    if (source_.available() == 0 && source_.require(1) == 0) return finishAtEnd(line);
    const char* begin = source_.data();
    const char* end = begin + source_.available();
    findSpecials(begin, end);
    const char* feed = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
    const char* stop = feed ? feed + 1 : end;
    const char* special = std::min(nextReturn_, nextEnd_);
    if (special >= stop) {
      size_t count = stop - begin;
      if (feed && assembled_.empty()) {
        line = std::string_view(begin, count);
        lineHasZero_ = nextZero_ < stop;
        source_.consume(count);
        return true;
      }
      assembled_.append(begin, count);
      source_.consume(count);
      if (feed) {
        line = assembled_;
        lineHasZero_ = std::memchr(assembled_.data(), 0, assembled_.size()) != nullptr;
        return true;
      }
      continue;
    }
    // Copy up to the special byte; a carriage return is left out, Ctrl-Z ends the input.
    assembled_.append(begin, special - begin);
    source_.consume(special - begin + 1);
    if (*special == CTRL_Z) {
      if (wholeInput_) checkOnlyEndMarksFollow();
      return finishAtEnd(line);
    }
  }
}

void LineSplitter::checkOnlyEndMarksFollow() {
  while (source_.require(1) > 0) {
    const char* begin = source_.data();
    const char* end = begin + source_.available();
    if (std::find_if(begin, end, [](char c) { return c != CTRL_Z; }) != end) {
      abortSort(MSG_AFTER_END_MARK);
    }
    source_.consume(end - begin);
  }
}

std::unique_ptr<RecordReader> makeRecordReader(const SortOptions& options, ByteSource& source) {
  switch (options.recordMode) {
    case RecordMode::Terminated:
      return std::make_unique<TerminatedReader>(source, options.terminator, options.inPlace());
    case RecordMode::Fixed:
      return std::make_unique<FixedReader>(source, options.maxRecord);
    case RecordMode::Lines:
      break;
  }
  return std::make_unique<LinesReader>(source, options.inPlace());
}

}  // namespace sorter
