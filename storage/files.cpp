#include "storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/errors.h"
#include "storage/file_lock.h"

namespace {

constexpr size_t READ_BLOCK = 64 * 1024;
constexpr size_t WRITE_BLOCK = 64 * 1024;

void writeAll(int fd, std::string_view bytes, int location, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A descriptor handed over in non-blocking mode (a pipe of the caller's shell): wait
        // until the reader has taken some of it.
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      throwSystemError(location, "writing " + path);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Reads an open file to its end, or to maxBytes, and closes it; a failed read closes it too.
std::string readAndClose(int fd, const std::string& path, size_t maxBytes, int location) {
  std::string bytes;
  char chunk[READ_BLOCK];
  while (bytes.size() < maxBytes) {
    ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      errno = err;
      throwSystemError(location, "reading " + path);
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// Fills bytes from the file at offset; where the file ends first, bytes is cut to what was
// read. False, with errno set, when a read fails.
bool readAt(int fd, std::string& bytes, off_t offset) {
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n =
        ::pread(fd, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

// The folder that holds a file, as a name that can be opened.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string lastComponent(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncFolderOf(const std::string& path) {
  std::string folder = folderOf(path);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

[[noreturn]] void refuseNotRegular(int location, const std::string& what) {
  throw RuntimeError(ERR_PATH_ACCESS, location, what + ": not a regular file");
}

bool clearNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The flags that keep a name that was no link when it was looked at from being followed as one.
int noFollowWhenPlain(const std::string& name, const std::string& file) {
  return name == file ? O_NOFOLLOW : 0;
}

}  // namespace

std::string fileBehindName(const std::string& path, int location) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    if (errno != ENOENT) throwSystemError(location, "opening " + path);
    char target[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    std::string leadsTo = length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
    throw RuntimeError(ERR_PATH_NOT_FOUND, location,
                       path + ": a symbolic link to a missing file (" + leadsTo + ")");
  }
  std::string file = resolved;
  std::free(resolved);
  return file;
}

std::string workFileFor(const std::string& targetPath, const std::string& workPath, int location) {
  std::string file = fileBehindName(targetPath, location);
  if (file == targetPath) return workPath;
  return folderOf(file) + "/" + lastComponent(workPath);
}

int openRegularFile(const std::string& path, int flags, int location, const std::string& verb) {
  std::string what = verb + " " + path;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A symbolic link where none is followed; a FIFO that nobody reads or a socket.
    if ((errno == ELOOP && (flags & O_NOFOLLOW)) || errno == ENXIO) refuseNotRegular(location, what);
    throwSystemError(location, what);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = err;
    throwSystemError(location, what);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    refuseNotRegular(location, what);
  }
  if (!clearNonBlocking(fd)) {
    int err = errno;
    ::close(fd);
    errno = err;
    throwSystemError(location, what);
  }
  return fd;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const std::string& path, int recordLength, int location, RecordAccess access) {
  close();
  location_ = location;
  std::string file = fileBehindName(path, location);
  int flags = access == RecordAccess::ReadWrite ? O_RDWR | O_CREAT : O_RDONLY;
  fd_ = openRegularFile(file, flags | noFollowWhenPlain(path, file), location, "opening");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    errno = err;
    throwSystemError(location, "reading " + path);
  }
  path_ = path;
  recordLength_ = std::max(recordLength, 1);
  size_ = st.st_size;
  buffer_.clear();
  bufferFirst_ = 0;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  bufferFirst_ = 0;
}

long RecordFile::recordCount() const { return static_cast<long>(size_ / recordLength_); }

void RecordFile::fillBuffer(long firstRecord) {
  size_t perBlock = std::max<size_t>(1, READ_BLOCK / recordLength_);
  buffer_.assign(perBlock * recordLength_, '\0');
  off_t offset = static_cast<off_t>(firstRecord - 1) * recordLength_;
  if (!readAt(fd_, buffer_, offset)) {
    buffer_.clear();
    bufferFirst_ = 0;
    throwSystemError(location_, "reading " + path_);
  }
  buffer_.resize(buffer_.size() - buffer_.size() % recordLength_);
  bufferFirst_ = firstRecord;
}

std::string RecordFile::read(long n) {
  if (fd_ < 0 || n < 1) throw RuntimeError(ERR_BAD_RECORD_NUMBER, location_, "record " + std::to_string(n));
  if (n == recordCount() + 1 && hasIncompleteRecord()) return readIncompleteRecord();
  if (n > recordCount()) return std::string(recordLength_, '\0');
  long inBuffer = static_cast<long>(buffer_.size() / recordLength_);
  if (bufferFirst_ == 0 || n < bufferFirst_ || n >= bufferFirst_ + inBuffer) fillBuffer(n);
  size_t at = static_cast<size_t>(n - bufferFirst_) * recordLength_;
  if (at + recordLength_ > buffer_.size()) return std::string(recordLength_, '\0');
  return buffer_.substr(at, recordLength_);
}

std::string RecordFile::readIncompleteRecord() {
  size_t tail = static_cast<size_t>(size_ % recordLength_);
  std::string record(tail, '\0');
  off_t offset = static_cast<off_t>(recordCount()) * recordLength_;
  if (!readAt(fd_, record, offset)) throwSystemError(location_, "reading " + path_);
  record.resize(static_cast<size_t>(recordLength_), ' ');
  return record;
}

void RecordFile::write(long n, std::string_view data) {
  if (fd_ < 0 || n < 1) throw RuntimeError(ERR_BAD_RECORD_NUMBER, location_, "record " + std::to_string(n));
  std::string record(data.substr(0, std::min<size_t>(data.size(), recordLength_)));
  record.resize(recordLength_, ' ');
  off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  size_t done = 0;
  while (done < record.size()) {
    ssize_t w = ::pwrite(fd_, record.data() + done, record.size() - done, offset + done);
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      // A record that did not fit (a full disk) leaves no part of itself beyond the old end
      // of the file, which would otherwise end in an incomplete record.
      if (offset + static_cast<off_t>(record.size()) > size_) {
        [[maybe_unused]] int cut = ::ftruncate(fd_, static_cast<off_t>(size_));
      }
      errno = err;
      throwSystemError(location_, "writing " + path_);
    }
    done += static_cast<size_t>(w);
  }
  size_ = std::max<int64_t>(size_, offset + static_cast<int64_t>(record.size()));
  buffer_.clear();
  bufferFirst_ = 0;
}

void RecordFile::completeLastRecord() {
  if (fd_ < 0 || !hasIncompleteRecord()) return;
  std::string blanks(static_cast<size_t>(recordLength_ - size_ % recordLength_), ' ');
  size_t done = 0;
  while (done < blanks.size()) {
    ssize_t w = ::pwrite(fd_, blanks.data() + done, blanks.size() - done,
                         static_cast<off_t>(size_ + static_cast<int64_t>(done)));
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      [[maybe_unused]] int cut = ::ftruncate(fd_, static_cast<off_t>(size_));
      errno = err;
      throwSystemError(location_, "writing " + path_);
    }
    done += static_cast<size_t>(w);
  }
  size_ += static_cast<int64_t>(blanks.size());
  buffer_.clear();
  bufferFirst_ = 0;
}

void RecordFile::sync() {
  if (fd_ >= 0 && ::fsync(fd_) != 0) throwSystemError(location_, "writing " + path_);
}

void RecordFile::truncate(int64_t bytes) {
  if (fd_ < 0) return;
  if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) throwSystemError(location_, "cutting " + path_);
  size_ = bytes;
  buffer_.clear();
  bufferFirst_ = 0;
}

namespace {

// How often a writer tries again when the work file it locked was renamed away meanwhile.
constexpr int WORK_FILE_TRIES = 8;

bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the work file and takes its exclusive flock without waiting. Work file names are shared
// (SORTER and the purge both write "NAME.$$$", every eXpand writes "TEMPFILE.TMP"), and another
// program's writer or SORTER holds the lock on its work file until it has renamed it: emptying
// that file would spoil its copy, and its rename would then put this copy in place of its file.
// Such a file is refused (error 55) and left alone. A name that is a symbolic link is no work
// file of ours.
// A FIFO or a device under the work file's name is refused at once, without waiting for it.
int openLockedWorkFile(const std::string& workPath, int location) {
  for (int attempt = 0; attempt < WORK_FILE_TRIES; ++attempt) {
    int fd = openRegularFile(workPath, O_WRONLY | O_CREAT | O_NOFOLLOW, location, "creating");
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) {
        throw RuntimeError(ERR_FILE_ALREADY_OPEN, location, inUseMessage(workPath));
      }
      errno = err;
      throwSystemError(location, "locking " + workPath);
    }
    // Between the open and the lock its holder may have renamed the file over its own target:
    // that file is not ours to empty.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(workPath.c_str(), &named) == 0 &&
        sameInode(opened, named)) {
      if (::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        throwSystemError(location, "creating " + workPath);
      }
      return fd;
    }
    ::close(fd);
  }
  errno = EBUSY;
  throwSystemError(location, "creating " + workPath);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string workPath, std::string targetPath, int location)
    : location_(location) {
  targetPath_ = fileBehindName(targetPath, location);
  workPath_ = targetPath_ == targetPath ? std::move(workPath)
                                        : folderOf(targetPath_) + "/" + lastComponent(workPath);
  struct stat st {};
  if (::stat(targetPath_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) refuseNotRegular(location, "replacing " + targetPath_);
    replacesFile_ = true;
    ownerId_ = st.st_uid;
    groupId_ = st.st_gid;
    modeBits_ = st.st_mode & 07777;
  }
  // The work file is emptied first, so that a file left by an interrupted run adds nothing.
  fd_ = openLockedWorkFile(workPath_, location_);
  // From its first byte on, only those who may read the old file may read the new one.
  takeOwnerAndMode(0777);
}

void AtomicFileWriter::takeOwnerAndMode(mode_t modeBits) {
  if (!replacesFile_) return;
  // The owner first: changing it clears the set-user and set-group bits. A user who may not
  // give a file away keeps the new one as their own.
  [[maybe_unused]] int owner = ::fchown(fd_, ownerId_, groupId_);
  [[maybe_unused]] int mode = ::fchmod(fd_, modeBits_ & modeBits);
}

AtomicFileWriter::~AtomicFileWriter() {
  // The work file goes while it is still locked, so that it is never another writer's by then.
  if (!committed_) ::unlink(workPath_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void AtomicFileWriter::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= WRITE_BLOCK) flushBuffer();
}

void AtomicFileWriter::flushBuffer() {
  writeAll(fd_, buffer_, location_, workPath_);
  buffer_.clear();
}

void AtomicFileWriter::finishWorkFile() {
  if (finished_) return;
  flushBuffer();
  // Writing may have cleared the set-user and set-group bits; now they are set too.
  takeOwnerAndMode(07777);
  if (::fsync(fd_) != 0) throwSystemError(location_, "writing " + workPath_);
  // A second descriptor of the same open file keeps the work file's lock through the rename,
  // while the first is closed to learn of a late write failure before anything is replaced.
  int lockFd = ::dup(fd_);
  if (lockFd < 0) throwSystemError(location_, "writing " + workPath_);
  int fd = std::exchange(fd_, lockFd);
  if (::close(fd) != 0) throwSystemError(location_, "writing " + workPath_);
  finished_ = true;
}

void AtomicFileWriter::commit() {
  finishWorkFile();
  if (::rename(workPath_.c_str(), targetPath_.c_str()) != 0) {
    throwSystemError(location_, "replacing " + targetPath_);
  }
  committed_ = true;
  ::close(std::exchange(fd_, -1));
  syncFolderOf(targetPath_);
}

bool AtomicFileWriter::commitAsNew(const std::string& targetPath) {
  finishWorkFile();
  int rc = ::renameat2(AT_FDCWD, workPath_.c_str(), AT_FDCWD, targetPath.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: a hard link is just as exclusive.
    rc = ::link(workPath_.c_str(), targetPath.c_str());
    if (rc == 0) ::unlink(workPath_.c_str());
    if (rc != 0 && (errno == EPERM || errno == EOPNOTSUPP)) {
      // Nor hard links (some network and FUSE file systems): look first, then rename, which
      // leaves a moment in which another writer could take the same name.
      if (::access(targetPath.c_str(), F_OK) == 0) return false;
      rc = ::rename(workPath_.c_str(), targetPath.c_str());
    }
  }
  if (rc != 0) {
    if (errno == EEXIST) return false;
    throwSystemError(location_, "creating " + targetPath);
  }
  committed_ = true;
  ::close(std::exchange(fd_, -1));
  syncFolderOf(targetPath);
  return true;
}

namespace {

// The descriptor that a name such as /dev/fd/3, /proc/self/fd/3 or /dev/stdout stands for.
std::optional<int> descriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (std::string prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                             "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
    if (path.rfind(prefix, 0) != 0) continue;
    std::string number = path.substr(prefix.size());
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::atoi(number.c_str());
  }
  return std::nullopt;
}

// A socket in the file system is written to through a connection.
int connectToSocket(const std::string& path, int location) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    throwSystemError(location, "opening " + path);
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throwSystemError(location, "opening " + path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    throwSystemError(location, "opening " + path);
  }
  return fd;
}

// Opens a character device or a FIFO for writing without waiting: a FIFO that nobody reads is an
// error, not a hang. The descriptor then waits on writes as any other.
int openStream(const std::string& path, int flags, const struct stat& st, int location) {
  int fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(st.st_mode)) {
      throw RuntimeError(ERR_DEVICE_UNAVAILABLE, location, "writing " + path + ": no program reads the FIFO");
    }
    throwSystemError(location, "opening " + path);
  }
  if (!clearNonBlocking(fd)) {
    int err = errno;
    ::close(fd);
    errno = err;
    throwSystemError(location, "opening " + path);
  }
  return fd;
}

[[noreturn]] void refuseAsOutput(int location, const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    throwSystemError(location, "creating " + path);
  }
  throw RuntimeError(ERR_PATH_ACCESS, location,
                     "writing " + path + ": neither a regular file, a character device nor a FIFO");
}

}  // namespace

OutputFile::OutputFile(const std::string& path, const std::string& workPath, int location)
    : path_(path), location_(location) {
  if (std::optional<int> descriptor = descriptorNamed(path)) {
    streamFd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
    if (streamFd_ < 0) throwSystemError(location, "opening " + path);
    return;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    // A new file, a file to replace or a link that leads nowhere (which the writer names).
    file_ = std::make_unique<AtomicFileWriter>(workPath, path, location);
    return;
  }
  if (S_ISSOCK(st.st_mode)) {
    streamFd_ = connectToSocket(path, location);
  } else if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
    streamFd_ = openStream(path, 0, st, location);
  } else {
    refuseAsOutput(location, path, st);
  }
}

OutputFile::~OutputFile() {
  if (streamFd_ >= 0) ::close(streamFd_);
}

void OutputFile::write(std::string_view bytes) {
  if (file_) {
    file_->write(bytes);
    return;
  }
  writeAll(streamFd_, bytes, location_, path_);
}

void OutputFile::commit() {
  if (file_) {
    file_->commit();
    return;
  }
  if (::close(std::exchange(streamFd_, -1)) != 0 && errno != EINTR) {
    throwSystemError(location_, "writing " + path_);
  }
}

int openForAppending(const std::string& path, int location) {
  std::string file = fileBehindName(path, location);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                      noFollowWhenPlain(path, file),
                    0644);
    if (fd < 0) throwSystemError(location, "opening " + path);
    struct stat made {};
    if (::fstat(fd, &made) != 0 || !S_ISREG(made.st_mode) || !clearNonBlocking(fd)) {
      ::close(fd);
      refuseNotRegular(location, "opening " + path);
    }
    return fd;
  }
  if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
    return openStream(file, O_APPEND, st, location);
  }
  refuseAsOutput(location, path, st);
}

TextReader::~TextReader() { close(); }

AppendingFile::~AppendingFile() {
  if (fd_ >= 0) ::close(fd_);
}

void AppendingFile::open(const std::string& path, int location) {
  close();
  path_ = path;
  location_ = location;
  // A device or a FIFO that a program reads is written to; a link leads to its file.
  fd_ = openForAppending(path, location);
}

void AppendingFile::append(std::string_view bytes) {
  writeAll(fd_, bytes, location_, path_);
}

void AppendingFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throwSystemError(location_, "writing " + path_);
}

void TextReader::open(const std::string& path, int location) {
  close();
  location_ = location;
  // A settings or instruction file is a regular file: a FIFO under its name is not waited on.
  fd_ = openRegularFile(path, O_RDONLY, location, "opening");
  buffer_.clear();
  pos_ = 0;
  eof_ = false;
}

void TextReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextReader::readLine(std::string& line) {
  line.clear();
  for (;;) {
    auto lf = buffer_.find('\n', pos_);
    if (lf != std::string::npos || eof_ || fd_ < 0) {
      size_t end = lf == std::string::npos ? buffer_.size() : lf;
      if (lf == std::string::npos && end == pos_) return false;
      line.assign(buffer_, pos_, end - pos_);
      pos_ = lf == std::string::npos ? buffer_.size() : lf + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    buffer_.erase(0, pos_);
    pos_ = 0;
    char chunk[8192];
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwSystemError(location_, "reading");
    }
    if (n == 0) eof_ = true;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

void writeTextFileAtomically(const std::string& path, const std::vector<std::string>& lines,
                             int location) {
  AtomicFileWriter writer(path + ".new", path, location);
  for (const auto& l : lines) {
    writer.write(l);
    writer.write("\r\n");
  }
  writer.commit();
}

std::string readWholeFile(const std::string& path, int location) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwSystemError(location, "opening " + path);
  return readAndClose(fd, path, SIZE_MAX, location);
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool existsForReading(const std::string& path, int location) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    // A link that leads nowhere is no file to read either.
    return false;
  }
  ::close(openRegularFile(path, O_RDONLY, location, "opening"));
  return true;
}

bool canOpenForReading(const std::string& path) {
  try {
    ::close(openRegularFile(path, O_RDONLY, 0, "opening"));
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

void createEmptyFile(const std::string& path, int location) {
  std::string file = fileBehindName(path, location);
  ::close(openRegularFile(file, O_WRONLY | O_CREAT | noFollowWhenPlain(path, file), location, "creating"));
}

std::string readFileHead(const std::string& path, size_t maxBytes, int location) {
  int fd = openRegularFile(path, O_RDONLY, location, "opening");
  return readAndClose(fd, path, maxBytes, location);
}

int64_t fileSize(const std::string& path, int location) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throwSystemError(location, "reading " + path);
  return st.st_size;
}

void removeFile(const std::string& path, int location) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throwSystemError(location, "deleting " + path);
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (matchesPattern(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && pattern[0] != name[0]) return false;
  return matchesPattern(name.substr(1), pattern.substr(1));
}

std::vector<std::string> listFiles(const std::string& pattern) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!matchesPattern(name, pattern)) continue;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool isPlainFileStem(std::string_view name) {
  return name.find('.') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

std::optional<std::string> typedFileName(std::string_view typed) {
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.empty() || !isPlainFileStem(typed)) return std::nullopt;
  return std::string(typed);
}
