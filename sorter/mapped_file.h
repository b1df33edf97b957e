// A regular input file sorted where it lies: mapped into memory a window at a time,
// with entries that refer to its records, so that no record is read into a work area.
// The file's pages are its own (shared with the page cache), so a window is as much of
// the file as has room for its entries and copies in the work area (up to
// LARGEST_WINDOW); a file that fits is one window, sorted and written straight to the
// output, a larger one gives a run per window. Only records that the text conventions change (lines
// holding a carriage return, a last line without a line feed) are copied, to room
// just after the window's pages.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "sorter/key_encoding.h"
#include "sorter/work_area.h"
#include "sorter/workers.h"

namespace sorter {

// Entries hold 32-bit offsets from the start of the mapping, which also holds room for
// the copies of a text window as large as the window.
constexpr size_t LARGEST_WINDOW = (size_t{2} << 30) - (size_t{1} << 20);

class MappedFile {
 public:
  // Whether the input is a regular file read from its start, which open() maps.
  static bool canMap(int fd);
  // The input when it is a regular file read from its start; nothing otherwise (the
  // input is then read as a stream).
  static std::unique_ptr<MappedFile> open(int fd, const SortOptions& options,
                                          size_t workAreaSize);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the next window of the file and finds its records, in reading order; the
  // window before it is given up. False when the input has ended.
  bool nextLoad(const KeyEncoder& encoder, const Workers& workers, Load& load,
                LoadEntry*& scratch);
  // Whether the input has been read to its end.
  bool atEnd() const { return position_ >= inputEnd_; }
  size_t largestRecord() const { return largestRecord_; }
  // The work area, smaller than asked for when the memory could not be had.
  size_t workAreaSize() const { return workAreaSize_; }

 private:
  // A stretch of a window whose records are found on one thread: it begins where a
  // record begins, its entries and its copies have places of their own.
  struct Piece {
    const char* from;
    const char* to;
    size_t firstEntry;
    char* copies;
  };

  MappedFile(int fd, const SortOptions& options, size_t workAreaSize, size_t fileBytes);
  // Maps `bytes` of the file from position_, with room for copies after them.
  bool map(size_t bytes, size_t copyRoom);
  void unmap();
  // Where the records of [from, to) end: after the last complete record, or at `to`
  // when the input ends there. `from` when not even one record is complete.
  const char* completeRecordsEnd(const char* from, const char* to) const;
  // Whether the line [line, feed] ends a terminated record.
  bool endsTerminatedRecord(const char* line, const char* feed) const;
  // The end of the whole records at the start of [from, end) whose entries (and copies,
  // when `copies`) fit the work area; `from` when not even the first one does. `end`
  // ends a record.
  const char* recordsThatFit(const char* from, const char* end, bool copies) const;
  // The work area that `lines` records in `bytes` of a window take: their entries, and
  // when some records are copied, room for copying all of them.
  static size_t windowNeed(size_t bytes, size_t lines, bool copies);
  // Cuts [from, to) into pieces that begin with a line, counts their lines, and finds
  // whether any record of them is to be copied.
  std::vector<Piece> cutIntoLines(const char* from, const char* to, size_t pieces,
                                  const Workers& workers, size_t& lines, bool& copies) const;
  // The records of a piece of text; returns how many.
  size_t findTextRecords(const Piece& piece, const KeyEncoder& encoder);
  void findFixedRecords(const char* data, size_t first, size_t last, const KeyEncoder& encoder);
  void add(size_t index, const char* data, size_t size, bool hasZero,
           const KeyEncoder& encoder);
  bool reserveEntries(size_t count);
  // Halves the work area after a failed mapping or allocation; aborts below 64 KiB.
  void shrinkWorkArea();
  // A text file ends at its first Ctrl-Z; in place, nothing but Ctrl-Z may follow it.
  void endAtMark(const char* mark);

  int fd_;
  const SortOptions& options_;
  size_t workAreaSize_;
  size_t fileBytes_;
  size_t inputEnd_;      // the file's size, or the position of its first Ctrl-Z
  size_t position_ = 0;  // the first byte of the input not yet in a load
  size_t bytesPerRecord_ = 64;
  bool copiesSeen_ = false;  // some record of a window so far was copied
  size_t largestRecord_ = 0;
  char* mapping_ = nullptr;  // the current window
  size_t mapped_ = 0;
  char* copies_ = nullptr;
  std::unique_ptr<LoadEntry[]> entries_;
  std::unique_ptr<LoadEntry[]> scratch_;
  size_t capacity_ = 0;
};

}  // namespace sorter
