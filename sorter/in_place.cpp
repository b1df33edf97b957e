#include "sorter/in_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

namespace sorter {

namespace {

const char* const MSG_REPLACE = "Unable to replace input file\n";
// Another sort may be about to give up the temporary name; after this many tries the
// name counts as taken.
constexpr int TEMPORARY_TRIES = 3;

// The folder that holds a file, as a name that can be opened.
std::string folderOf(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is
// no failure of the sort.
bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the name is, at this moment, the file open as `status`.
bool nameIsFile(const std::string& name, const struct stat& status) {
  struct stat named {};
  return ::lstat(name.c_str(), &named) == 0 && sameFile(named, status);
}

bool clearNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The file that a symbolic link leads to, as a full path; the name itself otherwise.
std::optional<std::string> fileBehind(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0) return std::nullopt;
  if (!S_ISLNK(status.st_mode)) return name;
  char* resolved = ::realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string path = resolved;
  std::free(resolved);
  return path;
}

}  // namespace

InPlaceFiles::~InPlaceFiles() {
  if (inputFd_ >= 0) ::close(inputFd_);
  if (temporaryFd_ >= 0) ::close(temporaryFd_);
}

bool InPlaceFiles::isExistingFile(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

InputOpening InPlaceFiles::openInput(const std::string& name, std::string& replacedName) {
  std::optional<std::string> target = fileBehind(name);
  if (!target) return InputOpening::NotFound;
  // Look before opening: opening a device or a FIFO can wait or act on the device.
  struct stat status {};
  if (::stat(target->c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
    return InputOpening::NotFound;
  }
  if (!S_ISREG(status.st_mode)) return InputOpening::NotRegular;
  int fd = ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return InputOpening::NotFound;
  // The name may have been given to another file between the look and the open.
  if (::fstat(fd, &inputStatus_) != 0 || !sameFile(inputStatus_, status) ||
      !clearNonBlocking(fd)) {
    ::close(fd);
    return InputOpening::NotFound;
  }
  inputFd_ = fd;
  replacedName = *target;
  replacedName_ = *target;
  return InputOpening::Opened;
}

bool InPlaceFiles::takeOwnerAndMode(int fd, mode_t modeBits) const {
  // The owner first: changing it clears the set-user and set-group bits. A user who may
  // not give the file away keeps it as their own, which is no failure.
  int ownerResult = ::fchown(fd, inputStatus_.st_uid, inputStatus_.st_gid);
  static_cast<void>(ownerResult);
  return ::fchmod(fd, inputStatus_.st_mode & modeBits) == 0;
}

bool InPlaceFiles::mayWriteInput() const {
  // The open for writing that a sort to an output file would do (without emptying the file):
  // a file that the caller may not write is not sorted in place either, though the rename into
  // its folder would be allowed.
  int fd = ::open(replacedName_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool same = ::fstat(fd, &status) == 0 && sameFile(status, inputStatus_);
  ::close(fd);
  return same;
}

bool InPlaceFiles::createTemporary(const std::string& temporaryName) {
  if (!mayWriteInput()) return false;
  for (int attempt = 0; attempt < TEMPORARY_TRIES; ++attempt) {
    InterruptsHeld held;
    int fd = ::open(temporaryName.c_str(),
                    O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat status {};
    // A regular file that is not the input itself (an input named "X.$$$", or a hard
    // link to it), and no other sort's.
    bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                  !sameFile(status, inputStatus_) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!usable) {
      ::close(fd);
      return false;
    }
    // Between the open and the lock the sort that held the name may have renamed it
    // over its own input: that file is not ours to empty.
    if (!nameIsFile(temporaryName, status)) {
      ::close(fd);
      continue;
    }
    // The sorted data are the input's: from the first byte on, only those who may read
    // the input may read them.
    if (::ftruncate(fd, 0) != 0 || !clearNonBlocking(fd) || !takeOwnerAndMode(fd, 0777)) {
      ::close(fd);
      return false;
    }
    temporaryFd_ = fd;
    temporaryStatus_ = status;
    noteTemporaryFile(temporaryName, status);
    return true;
  }
  return false;
}

void InPlaceFiles::replaceInput(const SortOptions& options) {
  if (::fsync(temporaryFd_) != 0) abortSort(MSG_WRITE_OUTPUT);
  // Writing may have cleared the set-user and set-group bits; now they are set too.
  if (!takeOwnerAndMode(temporaryFd_, 07777)) abortSort(MSG_WRITE_OUTPUT);
  if (!nameIsFile(options.temporaryName, temporaryStatus_)) abortSort(MSG_REPLACE);
  if (::rename(options.temporaryName.c_str(), options.replacedName.c_str()) != 0) {
    abortSort(MSG_REPLACE);
  }
  forgetTemporaryFile();
  // The lock is held until the file has its new name, so that no other sort can take
  // the temporary name for this file meanwhile.
  ::close(temporaryFd_);
  temporaryFd_ = -1;
  if (!syncFolder(folderOf(options.replacedName))) abortSort(MSG_REPLACE);
}

std::optional<uint64_t> regularFileBytes(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  off_t position = ::lseek(fd, 0, SEEK_CUR);
  if (position < 0 || position > status.st_size) return std::nullopt;
  return static_cast<uint64_t>(status.st_size - position);
}

}  // namespace sorter
