// Threads for the parts of a sort that can be shared out: finding the records of a
// mapped file, putting a large load in order, and preparing the output. The result
// never depends on the number of threads: the order of records is a total order (ties
// keep reading order), and each part writes only its own entries and bytes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sorter {

constexpr unsigned MOST_THREADS = 8;

// The SORTER_THREADS setting: a number from 1 to 64; nothing when it is not one.
std::optional<unsigned> parseThreadSetting(const std::string& text);

// The number of threads by default: the processors this process may run on, at most
// MOST_THREADS.
unsigned defaultThreads();

// The calling thread and up to threads - 1 helper threads, started when they are
// first needed and kept until the end of the sort.
class Workers {
 public:
  explicit Workers(unsigned threads) : threads_(threads == 0 ? 1 : threads) {}
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  unsigned threads() const { return threads_; }

  // Runs work(part) for every part from 0 to parts - 1, spread over the threads; the
  // calling thread works too. An abort in any part is raised here once all have
  // stopped. When no helper thread can be started, the parts run on the calling thread.
  void forEach(size_t parts, const std::function<void(size_t part)>& work) const;

  // Prepares blocks 0 to blocks - 1 on the helper threads (prepare(block, slot) may use
  // the buffers of its slot, one of slots()), and hands each to finish(block, slot) on
  // the calling thread in block order, while later blocks are being prepared.
  void inOrder(size_t blocks, const std::function<void(size_t block, size_t slot)>& prepare,
               const std::function<void(size_t block, size_t slot)>& finish) const;
  size_t slots() const { return static_cast<size_t>(threads_) + 2; }

 private:
  // Offers job to the helpers (starting them first); returns how many there are.
  size_t startJob(const std::function<void()>& job) const;
  // Withdraws the job from helpers that have not taken it up yet (they may still be
  // waking), and waits for those that have.
  void finishJob() const;
  void helperLoop(size_t generation) const;

  unsigned threads_;
  // The helpers and the job they are given: the state of a pool, changed by the const
  // methods above (using it does not change what the workers compute).
  mutable std::vector<std::thread> helpers_;
  mutable bool helpersTried_ = false;
  mutable std::mutex mutex_;
  mutable std::condition_variable jobGiven_;
  mutable std::condition_variable jobDone_;
  mutable const std::function<void()>* job_ = nullptr;
  mutable size_t generation_ = 0;
  mutable bool jobOpen_ = false;
  mutable size_t running_ = 0;  // helpers inside the job
  mutable bool closing_ = false;
};

}  // namespace sorter
