#include "sorter/mapped_input.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "sorter/record_readers.h"
#include "sorter/sort_abort.h"

namespace sorter {

namespace {

const char SHORTENED_LINE[] = "ABORT -- Input file shortened during the sort\n\n";

// Someone shortened the mapped file: its lost pages cannot be read. The sort stops as
// an abort does (the input is never written by the sort).
extern "C" void onLostPages(int) {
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

bool allocateEntries(std::unique_ptr<LoadEntry[]>& entries, std::unique_ptr<LoadEntry[]>& scratch,
                     size_t count) {
  try {
    entries.reset(new LoadEntry[count]);
    scratch.reset(new LoadEntry[count]);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::unique_ptr<MappedInput> MappedInput::open(int fd, const SortOptions& options,
                                               size_t workAreaSize, const KeyEncoder& encoder,
                                               const Workers& workers) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return nullptr;
  }
  // A stream that someone has read from already is read on as a stream.
  if (::lseek(fd, 0, SEEK_CUR) != 0) return nullptr;
  size_t bytes = static_cast<size_t>(status.st_size);
  // The same least work area as for a load read from a stream.
  if (bytes >= LARGEST_WORK_AREA || workAreaSize <= options.maxRecord + RECORD_OVERHEAD) {
    return nullptr;
  }
  size_t pieces = bytes >= SHARED_FILE ? workers.threads() * PIECES_PER_THREAD : 1;
  std::unique_ptr<MappedInput> input(new MappedInput());
  if (!options.textRecords()) {
    size_t length = options.maxRecord;
    size_t count = bytes / length;
    if (bytes + count * RECORD_OVERHEAD > workAreaSize || !input->map(fd, bytes, 0) ||
        !allocateEntries(input->entries_, input->scratch_, count)) {
      return nullptr;
    }
    workers.forEach(pieces, [&](size_t piece) {
      input->findFixedRecords(length, piece * count / pieces, (piece + 1) * count / pieces,
                              encoder);
    });
    input->count_ = count;
    return input;
  }
  // The file alone must fit before its lines are counted.
  if (bytes + RECORD_OVERHEAD > workAreaSize) return nullptr;
  // Room for copies only where some record must be copied: a line with a carriage
  // return, or a last line without a line feed; each piece may add one line feed.
  if (!input->map(fd, bytes, bytes + pieces)) return nullptr;
  const char* data = input->base_;
  const char* end = data + bytes;
  const char* endMark = findByte(data, end, CTRL_Z);
  if (endMark != end && options.inPlace() && !onlyByte(endMark, end, CTRL_Z)) {
    abortSort(MSG_AFTER_END_MARK);
  }
  end = endMark;
  // The records of a terminated file can only be found from its start.
  if (options.recordMode == RecordMode::Terminated) pieces = 1;
  size_t lines = 0;
  std::vector<Piece> cut = input->cutIntoLines(end, pieces, workers, lines);
  if (bytes + lines * RECORD_OVERHEAD > workAreaSize ||
      !allocateEntries(input->entries_, input->scratch_, lines)) {
    return nullptr;
  }
  std::vector<size_t> found(cut.size(), 0);
  workers.forEach(cut.size(), [&](size_t piece) {
    found[piece] = input->findTextRecords(options, cut[piece], encoder);
  });
  // Lines fill their places exactly; terminated records, in one piece, fewer.
  input->count_ = cut.back().firstEntry + found.back();
  return input;
}

std::vector<MappedInput::Piece> MappedInput::cutIntoLines(const char* end, size_t pieces,
                                                          const Workers& workers,
                                                          size_t& lines) {
  std::vector<Piece> cut;
  size_t bytes = end - base_;
  const char* from = base_;
  for (size_t piece = 0; piece < pieces; ++piece) {
    const char* to = piece + 1 == pieces ? end : base_ + (piece + 1) * bytes / pieces;
    if (to < from) to = from;
    // Move the cut to the start of the next line.
    if (to != end) {
      to = findByte(to, end, '\n');
      if (to != end) ++to;
    }
    cut.push_back(Piece{from, to, 0, copies_ + (from - base_) + piece});
    from = to;
  }
  std::vector<size_t> counts(pieces, 0);
  workers.forEach(pieces, [&](size_t piece) {
    counts[piece] = countByte(cut[piece].from, cut[piece].to, '\n');
  });
  if (end > base_ && end[-1] != '\n') ++counts.back();
  lines = 0;
  for (size_t piece = 0; piece < pieces; ++piece) {
    cut[piece].firstEntry = lines;
    lines += counts[piece];
  }
  return cut;
}

bool MappedInput::map(int fd, size_t bytes, size_t copyRoom) {
  size_t page = pageSize();
  size_t fileRoom = roundUp(bytes, page);
  size_t reserved = fileRoom + roundUp(copyRoom, page);
  void* area = ::mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
  if (area == MAP_FAILED) return false;
  void* file = ::mmap(area, bytes, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0);
  bool copiesWritable =
      copyRoom == 0 || ::mprotect(static_cast<char*>(area) + fileRoom, reserved - fileRoom,
                                  PROT_READ | PROT_WRITE) == 0;
  if (file == MAP_FAILED || !copiesWritable) {
    ::munmap(area, reserved);
    return false;
  }
  stopOnLostPages();
  base_ = static_cast<char*>(area);
  reserved_ = reserved;
  fileBytes_ = bytes;
  copies_ = base_ + fileRoom;
  return true;
}

MappedInput::~MappedInput() {
  if (base_ != nullptr) ::munmap(base_, reserved_);
}

void MappedInput::add(size_t index, const char* data, size_t size, bool hasZero,
                      const KeyEncoder& encoder) {
  RecordView record{data, size, hasZero};
  entries_[index] = makeEntry(base_, record, encoder.chunk(record, 0));
}

void MappedInput::findFixedRecords(size_t length, size_t first, size_t last,
                                   const KeyEncoder& encoder) {
  const char* end = base_ + last * length;
  const char* nextZero = findByte(base_ + first * length, end, '\0');
  for (size_t i = first; i < last; ++i) {
    const char* record = base_ + i * length;
    bool hasZero = nextZero < record + length;
    add(i, record, length, hasZero, encoder);
    if (hasZero) nextZero = findByte(record + length, end, '\0');
  }
}

size_t MappedInput::findTextRecords(const SortOptions& options, const Piece& piece,
                                    const KeyEncoder& encoder) {
  bool terminated = options.recordMode == RecordMode::Terminated;
  char terminator = static_cast<char>(options.terminator);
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
      if (copyEnd == copy || copyEnd[-1] != '\n') *copyEnd++ = '\n';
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
