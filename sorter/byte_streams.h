// Buffered reading and writing of a file descriptor. Every failure becomes an abort
// with the message the owner chose, so a read error is never mistaken for the end.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sorter {

class ByteSource {
 public:
  ByteSource(int fd, size_t capacity, std::string errorMessage);

  // Makes at least `want` bytes available unless the input ends first (want must not
  // exceed the capacity); returns how many are available. Moves the unread bytes to
  // the front of the buffer, so earlier views into it are no longer valid.
  size_t require(size_t want) {
    if (available() >= want || ended_) return available();
    return refill(want);
  }
  const char* data() const { return buffer_.data() + begin_; }
  size_t available() const { return end_ - begin_; }
  void consume(size_t count) { begin_ += count; }
  // The input has ended: nothing more will be read.
  bool ended() const { return ended_; }
  size_t capacity() const { return buffer_.size(); }
  // Counts the times the buffer contents moved; a view taken before is then stale.
  unsigned long refills() const { return refills_; }

 private:
  size_t refill(size_t want);

  int fd_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  unsigned long refills_ = 0;
  std::string errorMessage_;
};

class ByteSink {
 public:
  ByteSink(int fd, size_t capacity, std::string errorMessage);
  ByteSink(ByteSink&&) noexcept;
  ~ByteSink();

  // From now on a full buffer is written by a helper thread while the next one fills,
  // so that the caller does not wait for the system to take the bytes. A write error is
  // reported by the next call that hands bytes on or flushes.
  void writeOnHelperThread() { helperWanted_ = true; }

  void write(const char* bytes, size_t count) {
    // Small pieces that fit go to the buffer here; everything else takes the long way.
    if (count <= buffer_.size() - used_ && count < buffer_.size() / 4) {
      std::memcpy(buffer_.data() + used_, bytes, count);
      used_ += count;
      return;
    }
    writeLarge(bytes, count);
  }
  void put(char byte) {
    if (used_ == buffer_.size()) passOn();
    buffer_[used_++] = byte;
  }
  // Writes everything buffered and waits until the system has it.
  void flush();
  // Writes what is buffered, then the bytes themselves, without copying them.
  void writeDirect(const char* bytes, size_t count);
  // Hands the buffered bytes to the system without raising an error (used on the
  // way out of an aborted sort).
  void flushQuietly() noexcept;
  int fd() const { return fd_; }

 private:
  struct Helper;

  void writeLarge(const char* bytes, size_t count);
  // Hands the buffered bytes on: to the helper thread when there is one, else to the
  // system at once.
  void passOn();
  // Waits until the helper thread has written what it was given.
  void waitForHelper();
  bool startHelper();
  [[noreturn]] void failWrite(int error);

  int fd_;
  std::vector<char> buffer_;
  size_t used_ = 0;
  std::string errorMessage_;
  bool helperWanted_ = false;
  std::unique_ptr<Helper> helper_;
};

// Writes all bytes with the system call, retrying after interruptions and short
// writes; false when the system reports a failure.
bool writeAll(int fd, const char* bytes, size_t count) noexcept;

}  // namespace sorter
