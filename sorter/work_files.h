// The files a sort makes for its own use: its run files and, in place, the temporary
// file. None of them may stay behind when the sort stops early: an abort removes the
// run files, and an interrupt (SIGINT, SIGTERM, SIGHUP, or SIGPIPE when the reader of
// the output has gone) removes the run files and the temporary file, then ends the
// process with that signal. The input file is never among them.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>

namespace sorter {

// Installs the interrupt handlers, except for signals the caller of SORTER chose to
// ignore (a program that runs SORTER may keep Ctrl-C for itself).
void removeWorkFilesOnInterrupt();

// Holds the interrupts back for its lifetime; one that arrives meanwhile is handled
// at the end. A work file is created and noted under one hold, so that no interrupt
// falls between the two.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A run file has been created under this name.
void noteRunFile(const std::string& name);
// Deletes a run file noted before and forgets it.
void removeRunFile(const std::string& name);
// Deletes every run file still noted (after an abort).
void removeRunFiles() noexcept;
// The same from a signal handler that ends the process: the list is left as it is.
void unlinkRunFilesBeforeExit() noexcept;

// The temporary file of an in-place sort, known by its name and by the file it was
// when this sort opened it: only that file is ever removed under that name.
void noteTemporaryFile(const std::string& name, const struct stat& status);
// The temporary file has become the input (or is to be kept): it is no work file now.
void forgetTemporaryFile();

}  // namespace sorter
