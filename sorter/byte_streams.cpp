#include "sorter/byte_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sorter/sort_abort.h"

namespace sorter {

ByteSource::ByteSource(int fd, size_t capacity, std::string errorMessage)
    : fd_(fd), buffer_(capacity), errorMessage_(std::move(errorMessage)) {}

size_t ByteSource::refill(size_t want) {
  ++refills_;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, available());
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < want && !ended_) {
    ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) abortSort(errorMessage_);
    if (got == 0) ended_ = true;
    end_ += static_cast<size_t>(got);
  }
  return available();
}

ByteSink::ByteSink(int fd, size_t capacity, std::string errorMessage)
    : fd_(fd), buffer_(capacity), errorMessage_(std::move(errorMessage)) {}

void ByteSink::writeLarge(const char* bytes, size_t count) {
  // Large pieces go to the system without a copy through the buffer.
  if (count > buffer_.size() - used_ || count >= buffer_.size() / 4) {
    flush();
    if (count >= buffer_.size() / 4) {
      if (!writeAll(fd_, bytes, count)) abortSort(errorMessage_);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes, count);
  used_ += count;
}

void ByteSink::writeDirect(const char* bytes, size_t count) {
  flush();
  if (!writeAll(fd_, bytes, count)) abortSort(errorMessage_);
}

void ByteSink::flush() {
  size_t count = used_;
  used_ = 0;
  if (!writeAll(fd_, buffer_.data(), count)) abortSort(errorMessage_);
}

void ByteSink::flushQuietly() noexcept {
  writeAll(fd_, buffer_.data(), used_);
  used_ = 0;
}

bool writeAll(int fd, const char* bytes, size_t count) noexcept {
  while (count > 0) {
    ssize_t done = ::write(fd, bytes, count);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    count -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace sorter
