// Files of the current directory: fixed-length record files, CR LF text files, the directory
// listing, the atomic replacement of a whole file and the outputs that a user names. Every
// failure is a RuntimeError with the caller's location number.
//
// How a name is treated: a data, work or lock file of ours must be a regular file; a FIFO, a
// device or a socket under its name is refused at once (opened without waiting, never written),
// and a work or lock file that is a symbolic link is refused too. A data file or an output that
// is a symbolic link stands for the file it leads to: that file is replaced in its own folder
// (the work file and the lock file beside it), and the link stays; a link that leads nowhere is
// an error that names it. A replaced file keeps its owner, group and permissions. An output
// that is a character device, a FIFO or an open descriptor (/dev/fd/N) is written to in place.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a record file is opened: for changes (created when missing) or for reading only (an export
// of a file that the user may not change).
enum class RecordAccess { ReadWrite, ReadOnly };

// A file of fixed-length records, numbered from 1, without header. Opening a file that does
// not exist creates it empty. Reads go through a block buffer so that a pass over the whole
// file does not cost a system call per record.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Read-only access opens an existing file only and never writes it.
  void open(const std::string& path, int recordLength, int location,
            RecordAccess access = RecordAccess::ReadWrite);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int recordLength() const { return recordLength_; }
  // File size / record length.
  long recordCount() const;
  // True when the file ends with an incomplete record (its size is not a multiple of the
  // record length, as after a change of record length).
  bool hasIncompleteRecord() const { return size_ % recordLength_ != 0; }
  // Record n (from 1); a record beyond the end reads as zero bytes. The incomplete record at the
  // end of a file, record recordCount() + 1, reads as its bytes followed by blanks.
  std::string read(long n);
  // Writes record n, cut or padded with blanks to the record length; n = count + 1 appends.
  // A write that fails leaves the file no longer than it was.
  void write(long n, std::string_view data);
  // Completes an incomplete record at the end with blanks, so that a record added next follows
  // it instead of overwriting its bytes.
  void completeLastRecord();
  // Forces the written records to the disk.
  void sync();
  // The file's length in bytes.
  int64_t size() const { return size_; }
  // Cuts the file back to a length in bytes (after a write that could not be completed).
  void truncate(int64_t bytes);

 private:
  void fillBuffer(long firstRecord);
  std::string readIncompleteRecord();
  std::string path_;
  int fd_ = -1;
  int recordLength_ = 1;
  int location_ = 0;
  int64_t size_ = 0;
  std::string buffer_;  // a block of whole records read ahead
  long bufferFirst_ = 0;  // the record number at the start of buffer_ (0 = empty)
};

// Writes a new version of a file beside it and puts it in place of the old one at once: the
// bytes go to a work file, which is flushed, synced and renamed over the target, and the folder
// is synced. The target is never deleted first, so a failure at any moment leaves either the
// old file or the complete new one. An unfinished writer removes its work file.
// The writer holds an exclusive flock on its work file from creating it until it is renamed or
// removed, as SORTER does on its own: a work file that another program's writer (or SORTER)
// holds is refused with RuntimeError 55 and left as it is.
// A target that is a symbolic link is replaced behind the link, with the work file (its last
// name component) in the folder of the file the link leads to; the new file gets the owner,
// group and permission bits of the file it replaces.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::string workPath, std::string targetPath, int location);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  void commit();
  // Puts the complete file in place under `targetPath` only if no file has that name yet, in
  // one step, so that two writers never take the same name. False when the name is taken; the
  // work file is then kept for another try.
  bool commitAsNew(const std::string& targetPath);
  // The file that is replaced (behind a link) and the work file actually written.
  const std::string& targetPath() const { return targetPath_; }
  const std::string& workPath() const { return workPath_; }

 private:
  void flushBuffer();
  void finishWorkFile();
  void takeOwnerAndMode(mode_t modeBits);
  std::string workPath_;
  std::string targetPath_;
  int location_;
  int fd_ = -1;
  std::string buffer_;
  bool finished_ = false;  // written, synced and closed; only the lock's descriptor is open
  bool committed_ = false;
  bool replacesFile_ = false;  // the target exists: its owner, group and mode pass on
  uid_t ownerId_ = 0;
  gid_t groupId_ = 0;
  mode_t modeBits_ = 0;
};

// A file that text is added to at its end, each piece written to the file at once (no buffer), so
// that what was added survives the program ending at any moment. Opening creates the file; it is
// opened as openForAppending opens the printer file.
class AppendingFile {
 public:
  AppendingFile() = default;
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  void open(const std::string& path, int location);
  void append(std::string_view bytes);
  void close();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  int location_ = 0;
};


// Opens a data, work or lock file of ours, which must be a regular file: without waiting (a FIFO
// or a device under its name is refused at once, never read or written), close-on-exec; with
// O_NOFOLLOW in `flags` a symbolic link is refused too. A file created gets mode 644 (less the
// umask). Every failure is a RuntimeError at the location: "VERB PATH: cause".
int openRegularFile(const std::string& path, int flags, int location, const std::string& verb);

// The file that a name stands for when it is written: the name itself, or for a symbolic link
// the file the link leads to (as a full path). A link that leads nowhere is a RuntimeError that
// names it.
std::string fileBehindName(const std::string& path, int location);

// The work file of a replacement of `targetPath`: `workPath` itself, or, when the target is a
// symbolic link, its last component in the folder of the file that the link leads to.
std::string workFileFor(const std::string& targetPath, const std::string& workPath, int location);

// An output that a user named (an export, a PDF document, a converted printer file): a regular
// file, or a name that is free, is replaced atomically through `workPath` (an AtomicFileWriter);
// a character device, a FIFO that a program reads, or an open descriptor named /dev/fd/N,
// /proc/self/fd/N, /dev/stdout or /dev/stderr is written to as it stands. A FIFO that nobody
// reads, a folder or a block device is refused at once.
class OutputFile {
 public:
  OutputFile(const std::string& path, const std::string& workPath, int location);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Puts a replaced file in place; a stream is closed, a late write failure reported.
  void commit();
  bool isStream() const { return streamFd_ >= 0; }

 private:
  std::string path_;
  int location_;
  int streamFd_ = -1;
  std::unique_ptr<AtomicFileWriter> file_;
};

// Opens a file to which printed bytes are appended (the printer file): created when missing; a
// character device or a FIFO that a program reads is written to as it stands. A symbolic link
// leads to its file; one that leads nowhere, a FIFO that nobody reads, a folder or a block device
// is a RuntimeError. Returns the descriptor (close-on-exec), which waits on writes.
int openForAppending(const std::string& path, int location);

// Reads a text file (a settings or instruction file, which must be a regular file) a line at a
// time; a line ends at LF (a CR before it is dropped).
class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  void open(const std::string& path, int location);
  void close();
  // False at the end of the file.
  bool readLine(std::string& line);

 private:
  int fd_ = -1;
  int location_ = 0;
  std::string buffer_;
  size_t pos_ = 0;
  bool eof_ = false;
};

// Replaces a text file atomically with the lines given, each ended by CR LF.
void writeTextFileAtomically(const std::string& path, const std::vector<std::string>& lines,
                             int location);

// The whole content of a file.
std::string readWholeFile(const std::string& path, int location);

bool fileExists(const std::string& path);
// Whether a data file is there to be read: false when there is no file of that name, true when
// it opens for reading; any other failure (no permission, a folder of that name) is an error.
bool existsForReading(const std::string& path, int location);
// Whether the file opens for reading, every failure counting as no.
bool canOpenForReading(const std::string& path);
// Creates an empty file; a file of that name that exists already is left as it is.
void createEmptyFile(const std::string& path, int location);
// The first bytes of a file, at most maxBytes of them; the file is not created.
std::string readFileHead(const std::string& path, size_t maxBytes, int location);
int64_t fileSize(const std::string& path, int location);
// Removes a file; a missing file is not an error.
void removeFile(const std::string& path, int location);

// The names of the files in the current directory that match a pattern of "*" and "?"
// ("*.KV1"), in name order.
std::vector<std::string> listFiles(const std::string& pattern);
bool matchesPattern(std::string_view name, std::string_view pattern);

// A name a user typed for a data file is a plain name in the current directory: no "/" and,
// as the screens require, no ".".
bool isPlainFileStem(std::string_view name);

// The rule of every file-name prompt: the name a user typed, without the blanks after it (a file
// name never ends in blanks); nothing when no plain name is left (blanks only, "." or "/").
std::optional<std::string> typedFileName(std::string_view typed);
