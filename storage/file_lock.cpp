#include "storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/errors.h"
#include "storage/files.h"

namespace {

// Opens (creating it when needed) the lock file of a data file, beside the file that the data
// file's name leads to when it is a symbolic link. Only reading is asked for, so that a lock file
// that another user made can be locked too. The lock file must be a regular file, and the open
// never waits: a FIFO or a device put under its name is refused at once, and a symbolic link
// there is never followed (it would make, or lock, a file elsewhere).
int openLockFile(const std::string& dataPath, int location) {
  std::string path = lockFileName(fileBehindName(dataPath, location));
  return openRegularFile(path, O_RDONLY | O_CREAT | O_NOFOLLOW, location, "opening");
}

// True when the lock was taken, false when another open of the lock file holds it.
bool lockWithoutWaiting(int fd, const std::string& dataPath, int location) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    int err = errno;
    ::close(fd);
    errno = err;
    throwSystemError(location, "locking " + lockFileName(dataPath));
  }
}

}  // namespace

std::string lockFileName(const std::string& dataPath) { return dataPath + ".LCK"; }

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dataPath_(std::move(other.dataPath_)) {
  other.dataPath_.clear();
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    dataPath_ = std::move(other.dataPath_);
    other.dataPath_.clear();
  }
  return *this;
}

bool FileLock::tryLock(const std::string& dataPath, int location) {
  if (isHeld() && dataPath_ == dataPath) return true;
  int fd = openLockFile(dataPath, location);
  if (!lockWithoutWaiting(fd, dataPath, location)) {
    ::close(fd);
    return false;
  }
  release();
  fd_ = fd;
  dataPath_ = dataPath;
  return true;
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only open of the lock file lets the lock go
  fd_ = -1;
  dataPath_.clear();
}

LockSharedWithPrograms::LockSharedWithPrograms(const FileLock& lock) {
  // A second descriptor of the same open lock file, without close-on-exec: the lock belongs to
  // the open file, so it lasts while any process has one of its descriptors. Should no
  // descriptor be left to spare, the holder keeps the lock alone, as it always does.
  if (lock.fd_ >= 0) fd_ = ::fcntl(lock.fd_, F_DUPFD, 0);
}

LockSharedWithPrograms::~LockSharedWithPrograms() {
  if (fd_ >= 0) ::close(fd_);
}

std::string inUseMessage(std::string_view name) {
  return std::string(name) + " is in use by another program.";
}
