// The advisory lock that keeps a second program off a data file while one program works on it.
//
// The lock is an exclusive flock() on a companion lock file beside the data file, named after it
// with ".LCK" added ("STAFF.KV2" is guarded by "STAFF.KV2.LCK"). The companion is created once
// and never replaced or removed: a lock on the data file itself would stay with the old file when
// an atomic replacement renames a new one over it. A flock() lock belongs to one open of the file,
// so two holders conflict also within one process, and the kernel drops it when its holder ends
// in any way, SIGKILL and crashes included; a lock file left behind is never stale. The lock is
// taken without waiting. Its descriptor is closed when a program is started, so SORTER and print
// commands never hold it; the caller holds it for them while it waits.
#pragma once

#include <string>
#include <string_view>


// The lock file that guards a data file: its name with ".LCK" added.
std::string lockFileName(const std::string& dataPath);

// Holds the lock of at most one data file; the lock goes when the holder is released or
// destroyed.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // A lock handed on: the other holder is left holding nothing (and this one lets go of what it
  // held before).
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // Takes the lock of the data file without waiting, creating its lock file when needed. True
  // when this holder has it now (also when it had it already); false when it is held elsewhere,
  // and this holder then keeps what it held before. A lock of another file that this holder had
  // is let go once the new one is taken. Any other failure (no lock file can be made there) is a
  // RuntimeError at the location.
  bool tryLock(const std::string& dataPath, int location);
  void release();
  bool isHeld() const { return fd_ >= 0; }
  // The data file whose lock is held; empty when none is.
  const std::string& dataPath() const { return dataPath_; }

 private:
  friend class LockSharedWithPrograms;
  int fd_ = -1;
  std::string dataPath_;
};

// While it lives, a program started (SORTER, which the caller waits for) inherits the lock the
// holder has: the lock then stays taken until that program has ended too, also when the holder
// is killed first, so that no other program gets the file while SORTER still rewrites it.
// Without it the lock is never handed on.
class LockSharedWithPrograms {
 public:
  explicit LockSharedWithPrograms(const FileLock& lock);
  ~LockSharedWithPrograms();
  LockSharedWithPrograms(const LockSharedWithPrograms&) = delete;
  LockSharedWithPrograms& operator=(const LockSharedWithPrograms&) = delete;

 private:
  int fd_ = -1;
};

// The line that says a data file is in use elsewhere: "STAFF is in use by another program."
std::string inUseMessage(std::string_view name);
