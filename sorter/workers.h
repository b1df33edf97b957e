// Threads for the parts of a sort that can be shared out: finding the records of a
// mapped file, putting a large load in order, and preparing the output. The result
// never depends on the number of threads: the order of records is a total order (ties
// keep reading order), and each part writes only its own entries and bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace sorter {

constexpr unsigned MOST_THREADS = 8;

// The SORTER_THREADS setting: a number from 1 to 64; nothing when it is not one.
std::optional<unsigned> parseThreadSetting(const std::string& text);

// The number of threads by default: the processors this process may run on, at most
// MOST_THREADS.
unsigned defaultThreads();

class Workers {
 public:
  explicit Workers(unsigned threads) : threads_(threads == 0 ? 1 : threads) {}

  unsigned threads() const { return threads_; }

  // Runs work(part) for every part from 0 to parts - 1, spread over the threads; the
  // calling thread works too. An abort in any part is raised here once all have
  // stopped. When no further thread can be started, the parts run on the threads
  // there are.
  void forEach(size_t parts, const std::function<void(size_t part)>& work) const;

  // Prepares blocks 0 to blocks - 1 on the threads (prepare(block, slot) may use the
  // buffers of its slot, one of slots()), and hands each to finish(block, slot) on the
  // calling thread in block order, while later blocks are being prepared.
  void inOrder(size_t blocks, const std::function<void(size_t block, size_t slot)>& prepare,
               const std::function<void(size_t block, size_t slot)>& finish) const;
  size_t slots() const { return static_cast<size_t>(threads_) + 2; }

 private:
  unsigned threads_;
};

}  // namespace sorter
