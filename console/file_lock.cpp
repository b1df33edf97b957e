#include "console/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "console/errors.h"
#include "console/screen_routines.h"

namespace {

constexpr int MESSAGE_ROW = 24;
// Column 80 is left alone: a character there would wrap the cursor onto the next row.
constexpr int MESSAGE_ROW_WIDTH = 79;
// The inside of a menu's footer band (rows 22-24, columns 1-80).
constexpr int MENU_FOOTER_ROW = 23;
constexpr int MENU_FOOTER_WIDTH = 78;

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

bool lockForScreen(Console& con, FileLock& lock, const std::string& dataPath, std::string_view name,
                   int location) {
  if (lock.tryLock(dataPath, location)) return true;
  con.beep();
  showOnMessageRow(con, inUseMessage(name));
  return false;
}

namespace {

// Blanks `width` columns of the row from `firstColumn` and centres the text there, in the screen
// colours; the cursor and the selected colours stay as they were.
void showCentred(Console& con, int row, int firstColumn, int width, std::string_view text) {
  int cursorRow = con.row();
  int cursorCol = con.col();
  int fg = con.screen().fg();
  int bg = con.screen().bg();
  con.screenColors();
  con.printAt(row, firstColumn, std::string(width, ' '));
  if (!text.empty()) centerText(con, row, text.substr(0, width));
  con.color(fg, bg);
  con.locate(cursorRow, cursorCol);
}

}  // namespace

void showOnMessageRow(Console& con, std::string_view text) {
  showCentred(con, MESSAGE_ROW, 1, MESSAGE_ROW_WIDTH, text);
}

void showInMenuFooter(Console& con, std::string_view text) {
  showCentred(con, MENU_FOOTER_ROW, 2, MENU_FOOTER_WIDTH, text);
}
