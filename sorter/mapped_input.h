// A regular input file sorted where it lies: mapped into memory, with entries that
// refer to its records, so that the records are never copied into a work area. Only
// records that the text conventions change (lines holding a carriage return, a last
// line without a line feed) are copied, to an area just after the file's pages.
// The mapped file and the entries count as the work area.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "sorter/key_encoding.h"
#include "sorter/work_area.h"
#include "sorter/workers.h"

namespace sorter {

class MappedInput {
 public:
  // Maps the rest of a regular input file when its records with their entries fit
  // in `workAreaSize`, and finds its records; nothing when it is not such a file or
  // cannot be mapped (the input is then read as a stream).
  static std::unique_ptr<MappedInput> open(int fd, const SortOptions& options,
                                           size_t workAreaSize, const KeyEncoder& encoder,
                                           const Workers& workers);
  ~MappedInput();
  MappedInput(const MappedInput&) = delete;
  MappedInput& operator=(const MappedInput&) = delete;

  // The records in reading order.
  Load load() const { return Load{base_, entries_.get(), count_}; }
  LoadEntry* scratch() const { return scratch_.get(); }

 private:
  // A stretch of the file whose records are found on one thread: it begins where a
  // record begins, its entries and its copies have places of their own.
  struct Piece {
    const char* from;
    const char* to;
    size_t firstEntry;
    char* copies;
  };

  MappedInput() = default;
  bool map(int fd, size_t bytes, size_t copyRoom);
  // Cuts [base, end) into pieces that begin with a line, and counts their lines; false
  // when they cannot all have entries within the work area.
  std::vector<Piece> cutIntoLines(const char* end, size_t pieces, const Workers& workers,
                                  size_t& lines);
  // The records of a piece of text; returns how many.
  size_t findTextRecords(const SortOptions& options, const Piece& piece,
                         const KeyEncoder& encoder);
  void findFixedRecords(size_t length, size_t first, size_t last, const KeyEncoder& encoder);
  void add(size_t index, const char* data, size_t size, bool hasZero,
           const KeyEncoder& encoder);

  char* base_ = nullptr;
  size_t reserved_ = 0;
  size_t fileBytes_ = 0;
  char* copies_ = nullptr;  // the start of the room for copies
  std::unique_ptr<LoadEntry[]> entries_;
  std::unique_ptr<LoadEntry[]> scratch_;
  size_t count_ = 0;
};

}  // namespace sorter
