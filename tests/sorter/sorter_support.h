// Shared helpers of the SORTER tests: a private working folder per test, file
// helpers, and running the real SORTER binary with arguments, input, environment and
// resource limits.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Some limits a test puts on SORTER leave the sanitizers' own runtime unable to work in a
// TOLVANE_SANITIZE build: AddressSanitizer reserves its shadow memory far beyond a small
// address-space limit and cannot start, and UndefinedBehaviorSanitizer reads a pointer's type
// information through a pipe, which fails once the program has used every file handle it may
// have, and then reports a type fault that is not there. Such tests are skipped in that build.
#ifdef TOLVANE_SANITIZED
#define SKIP_UNDER_SANITIZERS(why) GTEST_SKIP() << "not under the sanitizers: " << (why)
#else
#define SKIP_UNDER_SANITIZERS(why) \
  do {                             \
  } while (false)
#endif

namespace sorter_test {

struct SorterRun {
  std::vector<std::string> arguments;  // after the program name
  std::string input;                // standard input
  std::string outputPath;           // standard output goes here when set (e.g. /dev/full)
  std::vector<std::pair<std::string, std::string>> environment;  // added to a clean one
  rlim_t fileSizeLimit = RLIM_INFINITY;     // bytes
  rlim_t addressSpaceLimit = RLIM_INFINITY;  // bytes
  rlim_t openFileLimit = 0;                 // 0: unchanged
  bool inputThroughPipe = false;            // standard input a pipe instead of a file
  bool outputStreamsClosed = false;      // standard output and error closed in the child
  std::string program = SORTER_BINARY;   // another program for reference runs
};

struct SorterResult {
  int status = -1;      // exit status, or -1 when killed by a signal
  int signal = 0;       // the signal that ended it, 0 when it exited
  std::string output;   // standard output
  std::string errors;   // standard error
};

// A test that works in a fresh folder of its own (the current directory), with a
// second private folder for the captured streams.
class SorterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SorterResult run(const SorterRun& job);
  // Starts SORTER without waiting; returns the child's process id.
  pid_t start(const SorterRun& job);
  SorterResult finish(pid_t child);

  // Names of the files in the working folder, sorted.
  std::vector<std::string> filesHere() const;

  std::filesystem::path root_;
  std::filesystem::path work_;
  std::filesystem::path io_;
  std::filesystem::path previous_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Standard error without the banner line.
std::string messagesOf(const SorterResult& result);
// Text with every line feed written as carriage return plus line feed.
std::string dosText(const std::string& text);

}  // namespace sorter_test
