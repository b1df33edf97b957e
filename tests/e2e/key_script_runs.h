// What the key-script tests share: a program run in a folder of its own as --keys runs it, the
// files of a folder, and the keys waiting in a terminal's input.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "tests/e2e/e2e_checks.h"

namespace e2e {

// Runs a program of the suite in the folder, as --keys runs it from cron: no terminal, the
// terminal session's locale and time zone, and the printer setting given (empty: the default
// printer file); standard input from the file named.
inline ProgramRun runInFolder(const std::filesystem::path& folder, const std::string& program,
                              const std::vector<std::string>& arguments,
                              const std::string& printer = "",
                              const std::string& inputPath = "/dev/null") {
  std::vector<std::string> command = {"env", "-C", folder.string(), "-u", "TERM",
                                      "-u", "TOLVANE_PRINTER", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                      "TZ=UTC"};
  if (!printer.empty()) command.push_back("TOLVANE_PRINTER=" + printer);
  command.push_back(programPath(program));
  command.insert(command.end(), arguments.begin(), arguments.end());
  return ::runCommand(command, inputPath);
}

// The regular files of a folder by name, with their bytes.
inline std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  }
  return files;
}

inline void writeFiles(const std::filesystem::path& folder,
                       const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : files) writeBytes(folder / name, bytes);
}

// How many bytes of input wait in a terminal for the program to read them; -1 when the
// terminal cannot be asked.
inline int pendingInput(const std::string& terminalDevice) {
  int fd = ::open(terminalDevice.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int pending = -1;
  if (::ioctl(fd, FIONREAD, &pending) != 0) pending = -1;
  ::close(fd);
  return pending;
}

// Names the files that differ between two folders' contents, or that only one of them holds.
inline testing::AssertionResult sameFiles(const std::map<std::string, std::string>& recorded,
                                          const std::map<std::string, std::string>& replayed) {
  std::string differences;
  for (const auto& [name, bytes] : recorded) {
    auto other = replayed.find(name);
    if (other == replayed.end()) {
      differences += " " + name + " (not made by the replay)";
    } else if (other->second != bytes) {
      differences += " " + name + " (" + std::to_string(bytes.size()) + " bytes recorded, " +
                     std::to_string(other->second.size()) + " replayed)";
    }
  }
  for (const auto& [name, bytes] : replayed) {
    if (!recorded.count(name)) differences += " " + name + " (made only by the replay)";
  }
  if (differences.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the files differ:" << differences;
}

}  // namespace e2e
