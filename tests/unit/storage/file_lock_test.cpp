// The data-file lock: two holders conflict (also within one process), the lock outlives the
// atomic replacement of its data file, it is gone as soon as a holding process is killed, it is
// not handed on to programs started by the holder, and a holder moves from file to file
// without ever letting go before it has the new lock.
#include "storage/file_lock.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/files.h"
#include "support/harness.h"

extern char** environ;

namespace {

constexpr int LOC = 9999;

class FileLockTest : public testing::Test {
 protected:
  TestDir dir;
};

TEST_F(FileLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  FileLock second;
  {
    FileLock first;
    ASSERT_TRUE(first.tryLock("STAFF.KV2", LOC));
    EXPECT_TRUE(first.isHeld());
    EXPECT_FALSE(second.tryLock("STAFF.KV2", LOC));
    EXPECT_FALSE(second.isHeld());
    // Another data file has a lock of its own.
    EXPECT_TRUE(second.tryLock("OTHER.KV2", LOC));
    second.release();
    first.release();
    EXPECT_TRUE(second.tryLock("STAFF.KV2", LOC));
    second.release();
    ASSERT_TRUE(first.tryLock("STAFF.KV2", LOC));
  }  // a holder that goes lets go
  EXPECT_TRUE(second.tryLock("STAFF.KV2", LOC));
  // Only the lock files are made; the data files are left to their programs.
  EXPECT_TRUE(fileExists("STAFF.KV2.LCK"));
  EXPECT_TRUE(fileExists("OTHER.KV2.LCK"));
  EXPECT_FALSE(fileExists("STAFF.KV2"));
  EXPECT_FALSE(fileExists("OTHER.KV2"));
}

TEST_F(FileLockTest, OutlivesTheAtomicReplacementOfTheDataFile) {
  writeFileBytes("STAFF.KV2", "old records");
  FileLock first;
  ASSERT_TRUE(first.tryLock("STAFF.KV2", LOC));
  AtomicFileWriter writer("STAFF.TMP", "STAFF.KV2", LOC);
  writer.write("new records");
  writer.commit();
  ASSERT_EQ(readFileBytes("STAFF.KV2"), "new records");
  FileLock second;
  EXPECT_FALSE(second.tryLock("STAFF.KV2", LOC));
}

TEST_F(FileLockTest, AHolderKeepsItsLockWhenTheNextOneIsRefusedAndMovesWhenItIsNot) {
  FileLock mover;
  FileLock other;
  ASSERT_TRUE(mover.tryLock("A.ADR", LOC));
  EXPECT_TRUE(mover.tryLock("A.ADR", LOC));  // asking again for the lock it has
  ASSERT_TRUE(other.tryLock("B.ADR", LOC));
  EXPECT_FALSE(mover.tryLock("B.ADR", LOC));
  EXPECT_EQ(mover.dataPath(), "A.ADR");
  FileLock probe;
  EXPECT_FALSE(probe.tryLock("A.ADR", LOC));
  other.release();
  ASSERT_TRUE(mover.tryLock("B.ADR", LOC));
  EXPECT_EQ(mover.dataPath(), "B.ADR");
  EXPECT_TRUE(probe.tryLock("A.ADR", LOC));
  EXPECT_FALSE(probe.tryLock("B.ADR", LOC));
  // Handed on, the lock stays taken; the holder it came from has nothing left to let go.
  FileLock taker = std::move(mover);
  EXPECT_FALSE(mover.isHeld());
  EXPECT_EQ(taker.dataPath(), "B.ADR");
  mover.release();
  EXPECT_FALSE(probe.tryLock("B.ADR", LOC));
  taker = FileLock();
  EXPECT_TRUE(probe.tryLock("B.ADR", LOC));
}

// A child process takes the lock and waits; it is refused to this one until the child is
// killed, and free at once after that.
TEST_F(FileLockTest, IsFreeAsSoonAsTheHoldingProcessIsKilled) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    char answer = held.tryLock("CARDS.VDK", LOC) ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  FileLock mine;
  bool refusedWhileAlive = !mine.tryLock("CARDS.VDK", LOC);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(answer, 'y');
  EXPECT_TRUE(refusedWhileAlive);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(mine.tryLock("CARDS.VDK", LOC));
  EXPECT_TRUE(fileExists("CARDS.VDK.LCK"));  // left in place for the next holder
}

// Starts "sleep 30", the stand-in for a program started by the holder; 0 when it cannot start.
pid_t startSleep() {
  char sleepProgram[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {sleepProgram, seconds, nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ) != 0) return 0;
  return child;
}

// A program that the holder starts (SORTER, a print command) runs on after the holder lets go;
// it must not keep the lock from the next program.
TEST_F(FileLockTest, IsNotHandedOnToAProgramTheHolderStarts) {
  FileLock holder;
  ASSERT_TRUE(holder.tryLock("STAFF.KV2", LOC));
  pid_t child = startSleep();
  ASSERT_GT(child, 0);
  holder.release();
  FileLock next;
  bool free = next.tryLock("STAFF.KV2", LOC);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(free);
}

// SORTER, run while the lock is shared with it, keeps the lock until it ends: a holder killed
// meanwhile does not let another program onto the file that SORTER still rewrites.
TEST_F(FileLockTest, AProgramItIsSharedWithKeepsItUntilItEnds) {
  FileLock holder;
  ASSERT_TRUE(holder.tryLock("STAFF.KV2", LOC));
  pid_t child = 0;
  {
    LockSharedWithPrograms shared(holder);
    child = startSleep();
  }
  ASSERT_GT(child, 0);
  holder.release();  // as when the holder is killed
  FileLock next;
  bool refusedWhileItRuns = !next.tryLock("STAFF.KV2", LOC);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(refusedWhileItRuns);
  EXPECT_TRUE(next.tryLock("STAFF.KV2", LOC));
}

// A FIFO under the lock file's name must not hold the program at its open: the lock is taken or
// refused at once (here in a child, which is killed should it hang).
TEST_F(FileLockTest, AFifoAsLockFileDoesNotHoldTheProgram) {
  ASSERT_EQ(::mkfifo("STAFF.KV2.LCK", 0644), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock lock;
    try {
      lock.tryLock("STAFF.KV2", LOC);
    } catch (const RuntimeError&) {
    }
    ::_exit(0);
  }
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 500 && !ended; ++i) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) ::usleep(10000);
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  EXPECT_TRUE(ended);
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeIsAnError) {
  FileLock lock;
  try {
    lock.tryLock("NOFOLDER/STAFF.KV2", 2101);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.errorNumber(), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(error.location(), 2101);
    EXPECT_NE(error.detail().find("NOFOLDER/STAFF.KV2.LCK"), std::string::npos);
  }
  EXPECT_FALSE(lock.isHeld());
}

}  // namespace
