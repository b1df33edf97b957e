#include "sorter/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "sorter/record_readers.h"
#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

namespace sorter {

namespace {

const char SHORTENED_LINE[] = "ABORT -- Input file shortened during the sort\n\n";

// Someone shortened the mapped file: its lost pages cannot be read. The sort stops as
// an abort does, without its run files (the input is never written by the sort).
extern "C" void onLostPages(int) {
  unlinkRunFilesBeforeExit();
  ssize_t written = ::write(STDERR_FILENO, SHORTENED_LINE, sizeof SHORTENED_LINE - 1);
  static_cast<void>(written);
  ::_exit(1);
}

void stopOnLostPages() {
  struct sigaction action {};
  action.sa_handler = onLostPages;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, nullptr);
}

size_t pageSize() {
  long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : 4096;
}

size_t roundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// How many bytes of [from, end) are `byte`, eight at a time.
size_t countByte(const char* from, const char* end, char byte) {
  constexpr uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(byte);
  size_t count = 0;
  for (; from + 8 <= end; from += 8) {
    uint64_t word;
    std::memcpy(&word, from, 8);
    uint64_t x = word ^ pattern;
    // The high bit of each byte of x that is zero, moved to the low bit and summed
    // into the top byte.
    uint64_t zeros = ~(((x & LOW7) + LOW7) | x | LOW7) >> 7;
    count += (zeros * 0x0101010101010101ULL) >> 56;
  }
  for (; from < end; ++from) count += *from == byte;
  return count;
}

const char* findByte(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, end - from);
  return found ? static_cast<const char*>(found) : end;
}

// The bytes of [from, end) other than `byte`.
bool onlyByte(const char* from, const char* end, char byte) {
  for (; from < end; ++from) {
    if (*from != byte) return false;
  }
  return true;
}

// Files from this size have their records found on all threads.
constexpr size_t SHARED_FILE = size_t{4} << 20;
constexpr size_t PIECES_PER_THREAD = 4;

// Tries before a window that keeps coming out too large or too small counts as one
// that the work area cannot hold.
constexpr int WINDOW_TRIES = 40;

const char* const MSG_TOO_SMALL = "Work area too small for one record\n";
const char* const MSG_ALLOCATION = "Buffer allocation error\n";
// Under a memory limit a window or its entries may not be had: the work area is
// halved, down to this, as for a load read from a stream.
constexpr size_t SMALLEST_FALLBACK = size_t{64} << 10;

}  // namespace

bool MappedFile::canMap(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return false;
  }
  // A stream that someone has read from already is read on as a stream.
  return ::lseek(fd, 0, SEEK_CUR) == 0;
}

std::unique_ptr<MappedFile> MappedFile::open(int fd, const SortOptions& options,
                                             size_t workAreaSize) {
  struct stat status {};
  if (!canMap(fd) || ::fstat(fd, &status) != 0) return nullptr;
  // The same least work area as for a load read from a stream.
  if (workAreaSize <= options.maxRecord + RECORD_OVERHEAD) return nullptr;
  workAreaSize = std::min<size_t>(workAreaSize, LARGEST_WORK_AREA);
  stopOnLostPages();
  return std::unique_ptr<MappedFile>(
      new MappedFile(fd, options, workAreaSize, static_cast<size_t>(status.st_size)));
}

MappedFile::MappedFile(int fd, const SortOptions& options, size_t workAreaSize,
                       size_t fileBytes)
    : fd_(fd),
      options_(options),
      workAreaSize_(workAreaSize),
      fileBytes_(fileBytes),
      inputEnd_(fileBytes) {}

MappedFile::~MappedFile() { unmap(); }

bool MappedFile::map(size_t bytes, size_t copyRoom) {
  unmap();
  size_t page = pageSize();
  size_t start = position_ / page * page;
  size_t fileRoom = roundUp(position_ - start + bytes, page);
  size_t reserved = fileRoom + roundUp(copyRoom, page);
  void* area = ::mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
  if (area == MAP_FAILED) return false;
  void* file = ::mmap(area, position_ - start + bytes, PROT_READ,
                      MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd_, static_cast<off_t>(start));
  bool copiesWritable =
      copyRoom == 0 || ::mprotect(static_cast<char*>(area) + fileRoom, reserved - fileRoom,
                                  PROT_READ | PROT_WRITE) == 0;
  if (file == MAP_FAILED || !copiesWritable) {
    ::munmap(area, reserved);
    return false;
  }
  mapping_ = static_cast<char*>(area);
  mapped_ = reserved;
  copies_ = mapping_ + fileRoom;
  return true;
}

void MappedFile::unmap() {
  if (mapping_ != nullptr) ::munmap(mapping_, mapped_);
  mapping_ = nullptr;
  mapped_ = 0;
}

void MappedFile::shrinkWorkArea() {
  unmap();
  capacity_ = 0;
  entries_.reset();
  scratch_.reset();
  size_t half = workAreaSize_ / 2;
  if (half < SMALLEST_FALLBACK || half <= options_.maxRecord + RECORD_OVERHEAD) {
    abortSort(MSG_ALLOCATION);
  }
  workAreaSize_ = half;
}

bool MappedFile::reserveEntries(size_t count) {
  if (count <= capacity_) return true;
  try {
    entries_.reset();
    scratch_.reset();
    entries_.reset(new LoadEntry[count]);
    scratch_.reset(new LoadEntry[count]);
  } catch (const std::bad_alloc&) {
    capacity_ = 0;
    return false;
  }
  capacity_ = count;
  return true;
}

void MappedFile::endAtMark(const char* mark) {
  size_t at = position_ + (mark - (mapping_ + position_ % pageSize()));
  inputEnd_ = at;
  if (!options_.inPlace()) return;
  // In place, the bytes after the mark would be lost from the file.
  char buffer[1 << 16];
  for (size_t offset = at; offset < fileBytes_;) {
    ssize_t got = ::pread(fd_, buffer, sizeof buffer, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) abortSort(MSG_READ_INPUT);
    if (!onlyByte(buffer, buffer + got, CTRL_Z)) abortSort(MSG_AFTER_END_MARK);
    offset += static_cast<size_t>(got);
  }
}

bool MappedFile::nextLoad(const KeyEncoder& encoder, const Workers& workers, Load& load,
                          LoadEntry*& scratch) {
  unmap();
  if (position_ >= inputEnd_) return false;
  size_t remaining = inputEnd_ - position_;
  size_t shared = workers.threads() * PIECES_PER_THREAD;
  if (!options_.textRecords()) {
    size_t length = options_.maxRecord;
    size_t count = 0;
    while (true) {
      count = std::min({remaining / length, workAreaSize_ / RECORD_OVERHEAD,
                        LARGEST_WINDOW / length});
      if (count == 0) abortSort(MSG_INCOMPLETE_RECORD);
      if (map(count * length, 0) && reserveEntries(count)) break;
      shrinkWorkArea();
    }
    const char* data = mapping_ + position_ % pageSize();
    size_t pieces = count * length >= SHARED_FILE ? shared : 1;
    workers.forEach(pieces, [&](size_t piece) {
      findFixedRecords(data, piece * count / pieces, (piece + 1) * count / pieces, encoder);
    });
    load = Load{mapping_, entries_.get(), count};
    scratch = scratch_.get();
    largestRecord_ = length;
    position_ += count * length;
    return true;
  }
  // A window as large as the work area holds the entries (and copies, once some record
  // needed one) of records of the size seen so far, corrected until it fits.
  size_t perRecord = RECORD_OVERHEAD + (copiesSeen_ ? bytesPerRecord_ : 0);
  size_t want = std::min<size_t>(
      {remaining, LARGEST_WINDOW,
       std::max<size_t>(1, workAreaSize_ / perRecord * bytesPerRecord_)});
  bool shortened = false;
  for (int attempt = 0;; ++attempt) {
    if (attempt == WINDOW_TRIES) abortSort(MSG_TOO_SMALL);
    size_t pieces = want >= SHARED_FILE ? shared : 1;
    // The records of a terminated file can only be found from the start.
    if (options_.recordMode == RecordMode::Terminated) pieces = 1;
    if (!map(want, want + pieces)) {
      shrinkWorkArea();
      want = std::min(want / 2, workAreaSize_);
      continue;
    }
    const char* data = mapping_ + position_ % pageSize();
    const char* to = data + want;
    const char* mark = findByte(data, to, CTRL_Z);
    if (mark != to) {
      endAtMark(mark);
      to = mark;
      remaining = inputEnd_ - position_;
    }
    const char* end = completeRecordsEnd(data, to);
    size_t bytes = end - data;
    if (bytes == 0 && to == data) return false;  // the input ends right here
    if (bytes == 0) {
      // Not one whole record: a longer window.
      if (want >= remaining || want >= LARGEST_WINDOW) abortSort(MSG_TOO_SMALL);
      want = std::min({remaining, LARGEST_WINDOW, std::max<size_t>(want * 2, 1)});
      continue;
    }
    size_t lines = 0;
    bool copies = false;
    std::vector<Piece> cut = cutIntoLines(data, end, pieces, workers, lines, copies);
    if (windowNeed(bytes, lines, copies) > workAreaSize_) {
      // Shorter records than expected: once, a window as much smaller as the records are
      // more (with a little room to spare), which is found without a walk over its lines.
      if (!copies && !shortened) {
        shortened = true;
        want = std::max<size_t>(1, bytes / lines * (workAreaSize_ / RECORD_OVERHEAD) / 32 * 31);
        continue;
      }
      // A long record among short ones: a window of the records that fit.
      const char* fit = recordsThatFit(data, end, copies);
      if (fit == data) abortSort(MSG_TOO_SMALL);
      want = fit - data;
      continue;
    }
    if (!reserveEntries(lines)) {
      shrinkWorkArea();
      want = std::min(want / 2, workAreaSize_);
      continue;
    }
    std::vector<size_t> found(cut.size(), 0);
    workers.forEach(cut.size(),
                    [&](size_t piece) { found[piece] = findTextRecords(cut[piece], encoder); });
    // Lines fill their places exactly; terminated records, in one piece, fewer.
    size_t count = cut.back().firstEntry + found.back();
    for (size_t i = 0; i < count; ++i) {
      largestRecord_ = std::max<size_t>(largestRecord_, entries_[i].size & ~ENTRY_HAS_ZERO);
    }
    bytesPerRecord_ = std::max<size_t>(1, bytes / std::max<size_t>(count, 1));
    copiesSeen_ = copiesSeen_ || copies;
    load = Load{mapping_, entries_.get(), count};
    scratch = scratch_.get();
    position_ += bytes;
    return true;
  }
}

const char* MappedFile::completeRecordsEnd(const char* from, const char* to) const {
  if (position_ + (to - from) >= inputEnd_) return to;
  if (options_.recordMode != RecordMode::Terminated) {
    const void* feed = ::memrchr(from, '\n', to - from);
    return feed ? static_cast<const char*>(feed) + 1 : from;
  }
  const char* complete = from;
  for (const char* line = from; line < to;) {
    const char* feed = findByte(line, to, '\n');
    if (feed == to) break;
    bool ends = endsTerminatedRecord(line, feed);
    line = feed + 1;
    if (ends) complete = line;
  }
  return complete;
}

bool MappedFile::endsTerminatedRecord(const char* line, const char* feed) const {
  char terminator = static_cast<char>(options_.terminator);
  return terminator != 0
             ? terminator != CARRIAGE_RETURN && findByte(line, feed, terminator) != feed
             : onlyByte(line, feed, CARRIAGE_RETURN);
}

size_t MappedFile::windowNeed(size_t bytes, size_t lines, bool copies) {
  return lines * RECORD_OVERHEAD + (copies ? bytes : 0);
}

const char* MappedFile::recordsThatFit(const char* from, const char* end, bool copies) const {
  bool terminated = options_.recordMode == RecordMode::Terminated;
  const char* fit = from;
  size_t lines = 0;
  for (const char* line = from; line < end;) {
    const char* feed = findByte(line, end, '\n');
    const char* next = feed == end ? end : feed + 1;
    ++lines;
    // `end` is the end of a record.
    bool ends = !terminated || next == end || endsTerminatedRecord(line, feed);
    line = next;
    if (!ends) continue;
    // Each line has its place among the entries, as when the window is taken.
    if (windowNeed(line - from, lines, copies) > workAreaSize_) break;
    fit = line;
  }
  return fit;
}

std::vector<MappedFile::Piece> MappedFile::cutIntoLines(const char* from, const char* end,
                                                        size_t pieces, const Workers& workers,
                                                        size_t& lines, bool& copies) const {
  std::vector<Piece> cut;
  size_t bytes = end - from;
  const char* start = from;
  for (size_t piece = 0; piece < pieces; ++piece) {
    const char* to = piece + 1 == pieces ? end : from + (piece + 1) * bytes / pieces;
    if (to < start) to = start;
    // Move the cut to the start of the next line.
    if (to != end) {
      to = findByte(to, end, '\n');
      if (to != end) ++to;
    }
    cut.push_back(Piece{start, to, 0, copies_ + (start - from) + piece});
    start = to;
  }
  std::vector<size_t> counts(pieces, 0);
  std::vector<char> returns(pieces, 0);
  workers.forEach(pieces, [&](size_t piece) {
    counts[piece] = countByte(cut[piece].from, cut[piece].to, '\n');
    returns[piece] = findByte(cut[piece].from, cut[piece].to, CARRIAGE_RETURN) != cut[piece].to;
  });
  // Lines holding a carriage return are copied without it, a last line without a line feed
  // is copied with one.
  copies = std::find(returns.begin(), returns.end(), 1) != returns.end();
  if (end > from && end[-1] != '\n') {
    ++counts.back();
    copies = true;
  }
  lines = 0;
  for (size_t piece = 0; piece < pieces; ++piece) {
    cut[piece].firstEntry = lines;
    lines += counts[piece];
  }
  return cut;
}

void MappedFile::add(size_t index, const char* data, size_t size, bool hasZero,
                     const KeyEncoder& encoder) {
  RecordView record{data, size, hasZero};
  entries_[index] = makeEntry(mapping_, record, encoder.chunk(record, 0));
}

void MappedFile::findFixedRecords(const char* data, size_t first, size_t last,
                                  const KeyEncoder& encoder) {
  size_t length = options_.maxRecord;
  const char* end = data + last * length;
  const char* nextZero = findByte(data + first * length, end, '\0');
  for (size_t i = first; i < last; ++i) {
    const char* record = data + i * length;
    bool hasZero = nextZero < record + length;
    add(i, record, length, hasZero, encoder);
    if (hasZero) nextZero = findByte(record + length, end, '\0');
  }
}

size_t MappedFile::findTextRecords(const Piece& piece, const KeyEncoder& encoder) {
  bool terminated = options_.recordMode == RecordMode::Terminated;
  char terminator = static_cast<char>(options_.terminator);
  const char* end = piece.to;
  const char* nextReturn = findByte(piece.from, end, CARRIAGE_RETURN);
  const char* nextZero = findByte(piece.from, end, '\0');
  char* copyEnd = piece.copies;
  size_t index = piece.firstEntry;
  const char* line = piece.from;
  while (line < end) {
    const char* start = line;
    // A line, or the lines of a terminated record up to its terminator line.
    bool complete = false;
    while (line < end && !complete) {
      const char* feed = findByte(line, end, '\n');
      const char* next = feed == end ? end : feed + 1;
      if (!terminated) {
        complete = true;
      } else if (terminator != 0) {
        complete = terminator != CARRIAGE_RETURN && findByte(line, feed, terminator) != feed;
      } else {
        complete = feed != end && onlyByte(line, feed, CARRIAGE_RETURN);
      }
      line = next;
    }
    bool hasZero = nextZero < line;
    if (nextReturn < line || line[-1] != '\n') {
      // Copied without its carriage returns, with a line feed at its end.
      char* copy = copyEnd;
      for (const char* c = start; c < line; ++c) {
        if (*c != CARRIAGE_RETURN) *copyEnd++ = *c;
      }
      // Carriage returns after the last line feed leave nothing: no record, as when
      // the input is read as a stream.
      if (copyEnd == copy) break;
      if (copyEnd[-1] != '\n') *copyEnd++ = '\n';
      checkTextLength(copyEnd - copy);
      add(index++, copy, copyEnd - copy, hasZero, encoder);
      if (nextReturn < line) nextReturn = findByte(line, end, CARRIAGE_RETURN);
    } else {
      checkTextLength(line - start);
      add(index++, start, line - start, hasZero, encoder);
    }
    if (hasZero) nextZero = findByte(line, end, '\0');
  }
  return index - piece.firstEntry;
}

}  // namespace sorter
