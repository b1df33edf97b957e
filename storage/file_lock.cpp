#include "storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/errors.h"

namespace {

// Opens (creating it when needed) the lock file of a data file. Only reading is asked for, so
// that a lock file that another user made can be locked too. The open never waits: a FIFO or a
// device put under the lock file's name would otherwise hold the program at its open.
int openLockFile(const std::string& dataPath, int location) {
  std::string path = lockFileName(dataPath);
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) throwSystemError(location, "opening " + path);
  return fd;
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
