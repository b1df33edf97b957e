// Starting another program of the suite (SORTER) with an argument vector and collecting what
// it prints. No command interpreter is involved, so an argument with blanks or shell
// characters stays one argument and can never run anything.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  bool started = false;  // false when the program could not be found or started
  int exitStatus = -1;   // the exit status, or -1 when it ended by a signal
  std::string output;    // what it wrote on standard output and standard error
  std::string failure;   // why it could not be started ("No such file or directory"), if so
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs the program named by argv[0] and waits for it to end.
  virtual ProcessResult run(const std::vector<std::string>& argv) = 0;
};

// Finds a program beside the running executable first, then in the folders of PATH (or in the
// folders given).
class SystemProcessRunner : public ProcessRunner {
 public:
  SystemProcessRunner() = default;
  explicit SystemProcessRunner(std::vector<std::string> searchFolders)
      : searchFolders_(std::move(searchFolders)) {}
  ProcessResult run(const std::vector<std::string>& argv) override;
  // The full path the program would be run from, or "" when it is nowhere to be found.
  std::string locate(const std::string& program) const;

 private:
  std::vector<std::string> searchFolders_;
};

// The folder of the running executable.
std::string executableFolder();
