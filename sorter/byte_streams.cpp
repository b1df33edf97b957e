#include "sorter/byte_streams.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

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

// The thread that writes a full buffer while the sink fills the other one. It runs with
// the interrupts held back (see work_files.h): a write to a closed pipe then fails with
// EPIPE, and the sink's own thread raises SIGPIPE as its own write would have.
struct ByteSink::Helper {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<char> given;  // the bytes being written, or room for the next ones
  size_t count = 0;
  bool busy = false;
  bool stopping = false;
  int error = 0;  // the errno of a failed write, until it is reported
  std::thread thread;

  void loop(int fd) {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return busy || stopping; });
      if (!busy) return;
      lock.unlock();
      bool written = writeAll(fd, given.data(), count);
      int failure = written ? 0 : (errno != 0 ? errno : EIO);
      lock.lock();
      if (!written) error = failure;
      busy = false;
      changed.notify_all();
    }
  }
};

ByteSink::ByteSink(int fd, size_t capacity, std::string errorMessage)
    : fd_(fd), buffer_(capacity), errorMessage_(std::move(errorMessage)) {}

ByteSink::ByteSink(ByteSink&&) noexcept = default;

ByteSink::~ByteSink() {
  if (!helper_) return;
  {
    std::unique_lock<std::mutex> lock(helper_->mutex);
    helper_->changed.wait(lock, [&] { return !helper_->busy; });
    helper_->stopping = true;
  }
  helper_->changed.notify_all();
  helper_->thread.join();
}

bool ByteSink::startHelper() {
  helperWanted_ = false;
  try {
    auto helper = std::make_unique<Helper>();
    helper->given.resize(buffer_.size());
    InterruptsHeld held;
    helper->thread = std::thread(&Helper::loop, helper.get(), fd_);
    helper_ = std::move(helper);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  return helper_ != nullptr;
}

void ByteSink::passOn() {
  if (used_ == 0) return;
  if (!helper_ && (!helperWanted_ || !startHelper())) {
    size_t count = used_;
    used_ = 0;
    if (!writeAll(fd_, buffer_.data(), count)) failWrite(errno);
    return;
  }
  waitForHelper();
  {
    std::lock_guard<std::mutex> lock(helper_->mutex);
    buffer_.swap(helper_->given);
    helper_->count = used_;
    helper_->busy = true;
  }
  helper_->changed.notify_all();
  used_ = 0;
}

void ByteSink::waitForHelper() {
  if (!helper_) return;
  int error = 0;
  {
    std::unique_lock<std::mutex> lock(helper_->mutex);
    helper_->changed.wait(lock, [&] { return !helper_->busy; });
    std::swap(error, helper_->error);
  }
  if (error != 0) failWrite(error);
}

void ByteSink::failWrite(int error) {
  if (error == EPIPE && helper_) ::raise(SIGPIPE);
  abortSort(errorMessage_);
}

void ByteSink::writeLarge(const char* bytes, size_t count) {
  // Large pieces go to the system without a copy through the buffer.
  if (count > buffer_.size() - used_ || count >= buffer_.size() / 4) {
    passOn();
    if (count >= buffer_.size() / 4) {
      waitForHelper();
      if (!writeAll(fd_, bytes, count)) failWrite(errno);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes, count);
  used_ += count;
}

void ByteSink::writeDirect(const char* bytes, size_t count) {
  flush();
  if (!writeAll(fd_, bytes, count)) failWrite(errno);
}

void ByteSink::flush() {
  passOn();
  waitForHelper();
}

void ByteSink::flushQuietly() noexcept {
  if (helper_) {
    std::unique_lock<std::mutex> lock(helper_->mutex);
    helper_->changed.wait(lock, [&] { return !helper_->busy; });
    helper_->error = 0;
  }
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
