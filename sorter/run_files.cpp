#include "sorter/run_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

namespace sorter {

int RunFileNames::create(std::string& name) {
  while (true) {
    std::string candidate = std::to_string(nextNumber_++) + ".SRT";
    InterruptsHeld held;
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      noteRunFile(candidate);
      name = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
}

RunWriter::RunWriter(int fd, size_t bufferSize, bool textRecords)
    : sink_(fd, bufferSize, MSG_WRITE_MERGE), textRecords_(textRecords) {}

RunWriter::~RunWriter() {
  if (open_) ::close(sink_.fd());
}

void RunWriter::write(std::string_view record) {
  size_t stored = record.size() + (textRecords_ ? 1 : 0);
  char lengthWord[2] = {static_cast<char>(stored & 0xFF), static_cast<char>(stored >> 8)};
  sink_.write(lengthWord, 2);
  sink_.write(record.data(), record.size());
  if (textRecords_) sink_.put('\0');
}

void RunWriter::format(std::string_view record, std::string& out) const {
  size_t stored = record.size() + (textRecords_ ? 1 : 0);
  size_t at = out.size();
  out.resize(at + 2 + stored);
  char* place = out.data() + at;
  place[0] = static_cast<char>(stored & 0xFF);
  place[1] = static_cast<char>(stored >> 8);
  std::memcpy(place + 2, record.data(), record.size());
  if (textRecords_) place[2 + record.size()] = '\0';
}

void RunWriter::writeFormatted(std::string_view bytes) {
  sink_.writeDirect(bytes.data(), bytes.size());
}

void RunWriter::close() {
  sink_.flush();
  open_ = false;
  if (::close(sink_.fd()) != 0) abortSort(MSG_WRITE_MERGE);
}

RunReader::RunReader(int fd, size_t bufferSize, size_t fixedLength)
    : fd_(fd), source_(fd, bufferSize, MSG_READ_MERGE), fixedLength_(fixedLength) {}

RunReader::RunReader(RunReader&& other) noexcept
    : fd_(other.fd_),
      source_(std::move(other.source_)),
      fixedLength_(other.fixedLength_),
      pending_(other.pending_) {
  other.fd_ = -1;
}

RunReader::~RunReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool RunReader::next(std::string_view& stored) {
  source_.consume(pending_);
  pending_ = 0;
  size_t available = source_.require(2);
  if (available == 0) return false;
  if (available < 2) abortSort(MSG_READ_MERGE);
  const unsigned char* word = reinterpret_cast<const unsigned char*>(source_.data());
  size_t length = word[0] | (size_t{word[1]} << 8);
  bool wellFormed = fixedLength_ ? length == fixedLength_ : length > 0;
  if (!wellFormed || length + 2 > source_.capacity()) abortSort(MSG_READ_MERGE);
  if (source_.require(length + 2) < length + 2) abortSort(MSG_READ_MERGE);
  if (!fixedLength_ && source_.data()[2 + length - 1] != '\0') abortSort(MSG_READ_MERGE);
  stored = std::string_view(source_.data() + 2, fixedLength_ ? length : length - 1);
  pending_ = length + 2;
  return true;
}

}  // namespace sorter
