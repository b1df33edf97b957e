#include "sorter/work_files.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace sorter {

namespace {

constexpr int INTERRUPTS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the interrupt handler removes. The main program changes it only while the
// interrupts are held back, so the handler never sees it half changed.
struct WorkFiles {
  std::vector<std::string> runs;
  std::string temporary;
  dev_t temporaryDevice = 0;
  ino_t temporaryInode = 0;
};

WorkFiles workFiles;

sigset_t interruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : INTERRUPTS) sigaddset(&set, signalNumber);
  return set;
}

// Only calls that are safe in a signal handler.
void removeTemporaryFile() noexcept {
  if (workFiles.temporary.empty()) return;
  struct stat status {};
  if (::lstat(workFiles.temporary.c_str(), &status) == 0 &&
      status.st_dev == workFiles.temporaryDevice && status.st_ino == workFiles.temporaryInode) {
    ::unlink(workFiles.temporary.c_str());
  }
}

void unlinkRuns() noexcept {
  for (const std::string& run : workFiles.runs) ::unlink(run.c_str());
}

extern "C" void onInterrupt(int signalNumber) {
  unlinkRuns();
  removeTemporaryFile();
  // End the way the signal would have ended the process, so that the caller sees it.
  ::signal(signalNumber, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
  ::_exit(128 + signalNumber);
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  sigset_t set = interruptSet();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptsHeld::~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void removeWorkFilesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  action.sa_mask = interruptSet();
  for (int signalNumber : INTERRUPTS) {
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void noteRunFile(const std::string& name) {
  std::string copy = name;
  InterruptsHeld held;
  workFiles.runs.push_back(std::move(copy));
}

void removeRunFile(const std::string& name) {
  InterruptsHeld held;
  ::unlink(name.c_str());
  auto found = std::find(workFiles.runs.begin(), workFiles.runs.end(), name);
  if (found != workFiles.runs.end()) workFiles.runs.erase(found);
}

void removeRunFiles() noexcept {
  InterruptsHeld held;
  unlinkRuns();
  workFiles.runs.clear();
}

void unlinkRunFilesBeforeExit() noexcept { unlinkRuns(); }

void noteTemporaryFile(const std::string& name, const struct stat& status) {
  std::string copy = name;
  InterruptsHeld held;
  workFiles.temporary.swap(copy);
  workFiles.temporaryDevice = status.st_dev;
  workFiles.temporaryInode = status.st_ino;
}

void forgetTemporaryFile() {
  std::string old;
  InterruptsHeld held;
  workFiles.temporary.swap(old);
}

}  // namespace sorter
