#include "sorter/workers.h"

#include <sched.h>

#include <atomic>
#include <cctype>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "sorter/work_files.h"

namespace sorter {

namespace {

// Starts up to `count` threads running `body`; fewer when the system refuses more.
// They start with the interrupts held back, so that only the main thread handles an
// interrupt (see work_files.h).
std::vector<std::thread> startThreads(unsigned count, const std::function<void()>& body) {
  std::vector<std::thread> threads;
  InterruptsHeld held;
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads.emplace_back(body);
    } catch (const std::system_error&) {
      break;
    }
  }
  return threads;
}

// The first exception of any thread, raised again on the calling thread.
class FirstFailure {
 public:
  void record() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
  }
  bool happened() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_ != nullptr;
  }
  void raise() {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::mutex mutex_;
  std::exception_ptr failure_;
};

}  // namespace

std::optional<unsigned> parseThreadSetting(const std::string& text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 64) return std::nullopt;
  return value;
}

unsigned defaultThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  if (count < 1) count = 1;
  return static_cast<unsigned>(count) < MOST_THREADS ? static_cast<unsigned>(count)
                                                     : MOST_THREADS;
}

void Workers::forEach(size_t parts, const std::function<void(size_t part)>& work) const {
  if (parts == 0) return;
  if (threads_ == 1 || parts == 1) {
    for (size_t part = 0; part < parts; ++part) work(part);
    return;
  }
  std::atomic<size_t> next{0};
  FirstFailure failure;
  auto body = [&] {
    try {
      for (size_t part = next++; part < parts && !failure.happened(); part = next++) work(part);
    } catch (...) {
      failure.record();
    }
  };
  unsigned helpers = static_cast<unsigned>(std::min<size_t>(threads_, parts) - 1);
  std::vector<std::thread> threads = startThreads(helpers, body);
  body();
  for (std::thread& thread : threads) thread.join();
  failure.raise();
}

void Workers::inOrder(size_t blocks, const std::function<void(size_t, size_t)>& prepare,
                      const std::function<void(size_t, size_t)>& finish) const {
  const size_t slotCount = slots();
  std::mutex mutex;
  std::condition_variable slotFree;    // the threads that prepare wait on it
  std::condition_variable blockReady;  // the calling thread waits on it
  std::vector<long> readyBlock(slotCount, -1);  // the block each slot holds, prepared
  size_t finished = 0;                          // blocks handed to finish so far
  size_t next = 0;                              // the next block to prepare
  bool stopping = false;
  FirstFailure failure;
  auto body = [&] {
    try {
      while (true) {
        size_t block;
        {
          std::unique_lock<std::mutex> lock(mutex);
          // A block may be prepared once its slot's earlier block is finished.
          slotFree.wait(lock, [&] {
            return stopping || next >= blocks || next < finished + slotCount;
          });
          if (stopping || next >= blocks) return;
          block = next++;
        }
        prepare(block, block % slotCount);
        {
          std::lock_guard<std::mutex> lock(mutex);
          readyBlock[block % slotCount] = static_cast<long>(block);
        }
        blockReady.notify_one();
      }
    } catch (...) {
      failure.record();
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      blockReady.notify_one();
      slotFree.notify_all();
    }
  };
  std::vector<std::thread> threads;
  if (threads_ > 1) threads = startThreads(threads_, body);
  try {
    for (size_t block = 0; block < blocks; ++block) {
      if (threads.empty()) {
        prepare(block, 0);
        finish(block, 0);
        continue;
      }
      {
        std::unique_lock<std::mutex> lock(mutex);
        blockReady.wait(lock, [&] {
          return stopping || readyBlock[block % slotCount] == static_cast<long>(block);
        });
        if (stopping) break;
      }
      finish(block, block % slotCount);
      {
        std::lock_guard<std::mutex> lock(mutex);
        finished = block + 1;
      }
      slotFree.notify_one();
    }
  } catch (...) {
    failure.record();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  slotFree.notify_all();
  for (std::thread& thread : threads) thread.join();
  failure.raise();
}

}  // namespace sorter
