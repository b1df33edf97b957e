#include "sorter/workers.h"

#include <sched.h>

#include <atomic>
#include <cctype>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

#include "sorter/work_files.h"

namespace sorter {

namespace {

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

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  jobGiven_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void Workers::helperLoop(size_t generation) const {
  while (true) {
    const std::function<void()>* job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      jobGiven_.wait(lock, [&] { return closing_ || generation_ != generation; });
      if (closing_) return;
      generation = generation_;
      if (!jobOpen_) continue;
      job = job_;
      ++running_;
    }
    (*job)();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
    }
    jobDone_.notify_all();
  }
}

size_t Workers::startJob(const std::function<void()>& job) const {
  if (threads_ == 1) return 0;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!helpersTried_) {
    helpersTried_ = true;
    // The helpers start with the interrupts held back, so that only the main thread
    // handles an interrupt (see work_files.h). Fewer start when the system refuses.
    InterruptsHeld held;
    for (unsigned i = 1; i < threads_; ++i) {
      try {
        helpers_.emplace_back(&Workers::helperLoop, this, generation_);
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  if (helpers_.empty()) return 0;
  job_ = &job;
  jobOpen_ = true;
  ++generation_;
  lock.unlock();
  jobGiven_.notify_all();
  return helpers_.size();
}

void Workers::finishJob() const {
  std::unique_lock<std::mutex> lock(mutex_);
  jobOpen_ = false;
  jobDone_.wait(lock, [&] { return running_ == 0; });
}

void Workers::forEach(size_t parts, const std::function<void(size_t part)>& work) const {
  if (parts == 0) return;
  if (threads_ == 1 || parts == 1) {
    for (size_t part = 0; part < parts; ++part) work(part);
    return;
  }
  std::atomic<size_t> next{0};
  FirstFailure failure;
  std::function<void()> body = [&] {
    try {
      for (size_t part = next++; part < parts && !failure.happened(); part = next++) work(part);
    } catch (...) {
      failure.record();
    }
  };
  size_t helpers = startJob(body);
  body();
  if (helpers > 0) finishJob();
  failure.raise();
}

void Workers::inOrder(size_t blocks, const std::function<void(size_t, size_t)>& prepare,
                      const std::function<void(size_t, size_t)>& finish) const {
  const size_t slotCount = slots();
  std::mutex mutex;
  std::condition_variable slotFree;    // the helpers wait on it
  std::condition_variable blockReady;  // the calling thread waits on it
  std::vector<long> readyBlock(slotCount, -1);  // the block each slot holds, prepared
  size_t finished = 0;                          // blocks handed to finish so far
  size_t next = 0;                              // the next block to prepare
  bool stopping = false;
  FirstFailure failure;
  std::function<void()> body = [&] {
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
  size_t helpers = startJob(body);
  try {
    for (size_t block = 0; block < blocks; ++block) {
      if (helpers == 0) {
        prepare(block, 0);
        finish(block, 0);
        continue;
      }
      bool prepareHere = false;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // A block no helper has taken up yet is prepared here rather than waited for.
        blockReady.wait(lock, [&] {
          return stopping || readyBlock[block % slotCount] == static_cast<long>(block) ||
                 next == block;
        });
        if (stopping) break;
        if (next == block && readyBlock[block % slotCount] != static_cast<long>(block)) {
          next = block + 1;
          prepareHere = true;
        }
      }
      if (prepareHere) prepare(block, block % slotCount);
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
  if (helpers > 0) finishJob();
  failure.raise();
}

}  // namespace sorter
