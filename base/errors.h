// The exceptions that carry the programs' few non-local jumps. Each is caught in one place.
#pragma once

#include <stdexcept>
#include <string>

// A run-time error: the error number (the classic numbering: 53 file not found, 61 disk full,
// 25 device fault ...) and the number of the place that raised it. The main menu loop catches
// it and runs the program-wide error handler; local handlers catch it where a failure is
// expected.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int errorNumber, int location, const std::string& detail = "",
               const std::string& cause = "");
  int errorNumber() const { return errorNumber_; }
  int location() const { return location_; }
  // What failed, in words ("opening X.KV2: Permission denied"); may be empty.
  const std::string& detail() const { return detail_; }
  // The system's message alone ("Permission denied") when a system call failed; else empty.
  const std::string& cause() const { return cause_; }

 private:
  int errorNumber_;
  int location_;
  std::string detail_;
  std::string cause_;
};

// Start the program afresh: all state discarded, the start-up screen shown again.
class RestartProgram {};

// End the program: the terminal is restored and the process exits.
class QuitProgram {};

// Thrown by the scripted terminal when a test's keys have run out.
class ScriptEnded {};

// Error numbers used across the programs.
constexpr int ERR_DEVICE_TIMEOUT = 24;
constexpr int ERR_DEVICE_FAULT = 25;
constexpr int ERR_BAD_RECORD_NUMBER = 63;
constexpr int ERR_FIELD_OVERFLOW = 50;
constexpr int ERR_INTERNAL = 51;
constexpr int ERR_BAD_FILE_MODE = 54;
constexpr int ERR_FILE_NOT_FOUND = 53;
constexpr int ERR_FILE_ALREADY_OPEN = 55;
constexpr int ERR_DEVICE_IO = 57;
constexpr int ERR_FILE_EXISTS = 58;
constexpr int ERR_DISK_FULL = 61;
constexpr int ERR_INPUT_PAST_END = 62;
constexpr int ERR_BAD_FILE_NAME = 64;
constexpr int ERR_TOO_MANY_FILES = 67;
constexpr int ERR_DEVICE_UNAVAILABLE = 68;
constexpr int ERR_PERMISSION_DENIED = 70;
constexpr int ERR_DISK_NOT_READY = 71;
constexpr int ERR_PATH_ACCESS = 75;
constexpr int ERR_PATH_NOT_FOUND = 76;

// The error number of a system error (errno value).
int errorNumberFromErrno(int err);

// Throws RuntimeError for the current errno at the given place.
[[noreturn]] void throwSystemError(int location, const std::string& detail);
