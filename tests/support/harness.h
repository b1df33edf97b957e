// Helpers shared by the tests: a private temporary directory per test, and a console wired to a
// scripted terminal, a printer in memory, a fixed clock and a process runner of the test's
// choice.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "console/console.h"
#include "console/screen_routines.h"
#include "console/scripted_terminal.h"
#include "printing/printer_sinks.h"
#include "storage/file_lock.h"

// Creates a fresh temporary directory and makes it the current one for the test's lifetime.
class TestDir {
 public:
  TestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TestDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A process runner for SORTER that looks, while it "runs", at the lock of the file it was given,
// as a second program would, and records whether that lock was held and whether a program
// started then would inherit it (an open of the lock file without close-on-exec); it then
// answers success.
class LockProbingRunner : public ProcessRunner {
 public:
  ProcessResult run(const std::vector<std::string>& argv) override {
    calls.push_back(argv);
    FileLock probe;
    refusedWhileRunning = argv.size() > 1 && !probe.tryLock(argv[1], 1);
    inheritedWhileRunning = argv.size() > 1 && inheritsLockFile(lockFileName(argv[1]));
    return ProcessResult{true, 0, "", ""};
  }
  std::vector<std::vector<std::string>> calls;
  bool refusedWhileRunning = false;
  bool inheritedWhileRunning = false;

 private:
  static bool inheritsLockFile(const std::string& lockFile) {
    std::error_code ec;
    std::filesystem::path wanted = std::filesystem::canonical(lockFile, ec);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
      std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
      if (ec || target != wanted) continue;
      int fd = std::atoi(entry.path().filename().c_str());
      int flags = ::fcntl(fd, F_GETFD);
      if (flags >= 0 && (flags & FD_CLOEXEC) == 0) return true;
    }
    return false;
  }
};

// A process runner that records what it was asked to run and answers with a set result.
class FakeProcessRunner : public ProcessRunner {
 public:
  ProcessResult run(const std::vector<std::string>& argv) override {
    calls.push_back(argv);
    return result;
  }
  std::vector<std::vector<std::string>> calls;
  ProcessResult result{true, 0, "", ""};
};

struct TestConsole {
  explicit TestConsole(ProgramStyle style = fileCabinetStyle(), ProcessRunner* runner = nullptr)
      : clock(DateTime{1990, 12, 31, 14, 5, 9}),
        con(terminal, printer, clock, runner ? *runner : fakeRunner, std::move(style)) {}

  // Runs a piece of the program until the scripted keys run out. Returns true when the script
  // ended (the usual way a session test stops), false when the code returned by itself.
  bool runUntilScriptEnds(const std::function<void()>& body) {
    try {
      body();
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }

  std::string screenText() const { return const_cast<Console&>(con).screen().toString(); }
  std::string row(int r) { return con.screen().rowText(r); }
  // The characters of columns col .. col + length - 1 of a row, as UTF-8.
  std::string textAt(int r, int col, int length) {
    return cp437ToUtf8(con.screen().rowBytes(r).substr(col - 1, length));
  }
  // The bytes of a row as code page 437, exactly as on the screen (80 of them).
  std::string rowBytes(int r) { return con.screen().rowBytes(r); }

  ScriptedTerminal terminal;
  MemoryPrinterSink printer;
  FixedClock clock;
  FakeProcessRunner fakeRunner;
  Console con;
};

// Whether the text stands on the row exactly where centerText puts it.
inline testing::AssertionResult centredOnRow(TestConsole& tc, int row, const std::string& text) {
  int length = static_cast<int>(text.size());
  if (tc.textAt(row, centerColumn(length), length) == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" is not centred on row " << row
                                     << ", which reads \"" << tc.row(row) << "\"";
}

// A whole number the environment sets for a longer run of a test (more seeds), or the fallback.
inline unsigned numberFromEnvironment(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
