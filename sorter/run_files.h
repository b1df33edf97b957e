// Run files: sorted loads kept on disk, each record as a 16-bit little-endian length
// word followed by its stored bytes (a text record with a terminating zero byte, which
// is not part of the record in memory), without header or trailer. A run file is always
// a new file: numbers already taken by files in the current directory are skipped, so
// a user's own "1.SRT" is never touched.
#pragma once

#include <string>
#include <string_view>

#include "sorter/byte_streams.h"
#include "sorter/record_writers.h"

namespace sorter {

class RunFileNames {
 public:
  // Creates a file "<n>.SRT" that did not exist, with the lowest free number not
  // used before, and notes it as a work file of this sort (see work_files.h).
  // Returns its descriptor, or -1 with errno set.
  int create(std::string& name);

 private:
  unsigned long nextNumber_ = 1;
};

// Writes records to a run file; a short write aborts with "Error writing to merge file".
class RunWriter : public RecordWriter {
 public:
  RunWriter(int fd, size_t bufferSize, bool textRecords);
  ~RunWriter() override;
  void write(std::string_view stored) override;
  void format(std::string_view record, std::string& out) const override;
  void writeFormatted(std::string_view bytes) override;
  // Writes what is buffered and closes the file.
  void close();

 private:
  ByteSink sink_;
  bool textRecords_;
  bool open_ = true;
};

// Reads the records of a run file back; a record cut short aborts with
// "I/O Error reading merge file".
class RunReader {
 public:
  // fixedLength is the record length of fixed-length records, 0 for text records
  // (whose terminating zero byte is left out of the record handed out).
  RunReader(int fd, size_t bufferSize, size_t fixedLength);
  ~RunReader();
  RunReader(RunReader&& other) noexcept;
  RunReader(const RunReader&) = delete;
  RunReader& operator=(const RunReader&) = delete;
  RunReader& operator=(RunReader&&) = delete;

  // Reads the next record; its bytes stay valid until the next call. False at the end.
  bool next(std::string_view& stored);

 private:
  int fd_;
  ByteSource source_;
  size_t fixedLength_;
  size_t pending_ = 0;
};

}  // namespace sorter
