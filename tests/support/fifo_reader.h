// A reader of a FIFO for the tests, standing in for `cat p`.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// Reads a FIFO in the background, as `cat p` would, from before a program runs until after it
// has ended (then whatever it left in the FIFO is taken too). Opened without waiting, so that a
// program that never opens the FIFO cannot hold the test.
class FifoReader {
 public:
  explicit FifoReader(const std::string& name)
      : fd_(::open(name.c_str(), O_RDONLY | O_NONBLOCK)), thread_([this] { readUntilEnded(); }) {}
  ~FifoReader() { finish(); }
  // The bytes read, once the program that wrote them has ended.
  std::string finish() {
    ended_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return bytes_;
  }

 private:
  void readUntilEnded() {
    char chunk[65536];
    for (;;) {
      bool last = ended_;
      ssize_t n = fd_ < 0 ? 0 : ::read(fd_, chunk, sizeof chunk);
      if (n > 0) {
        bytes_.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (last) return;
      ::usleep(5000);
    }
  }
  int fd_;
  std::atomic<bool> ended_{false};
  std::string bytes_;
  std::thread thread_;
};
