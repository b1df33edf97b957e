// Runs a program of the suite as a command-line tool, without a terminal, and collects what it
// wrote and its exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"

extern char** environ;

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program of the suite in the current directory with standard input from a file (or
// the null device), collecting its standard output and error through files kept elsewhere;
// a file-size limit in bytes, when given, holds for the program only.
inline ProgramRun runProgram(const std::string& program, std::vector<std::string> arguments,
                              const std::string& inputPath = "/dev/null", rlim_t fileSizeLimit = 0) {
  std::filesystem::path streams =
      std::filesystem::temp_directory_path() / ("tolvane-e2e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(streams);
  std::string outPath = (streams / "out").string(), errPath = (streams / "err").string();
  std::string path = std::string(TOLVANE_BIN_DIR) + "/" + program;
  arguments.insert(arguments.begin(), path);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  ProgramRun run;
  pid_t child = 0;
  rlimit ownLimit{};
  getrlimit(RLIMIT_FSIZE, &ownLimit);
  if (fileSizeLimit > 0) {
    rlimit programLimit = ownLimit;
    programLimit.rlim_cur = fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &programLimit);
  }
  int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
  setrlimit(RLIMIT_FSIZE, &ownLimit);
  if (spawned == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readFileBytes(outPath);
  run.err = readFileBytes(errPath);
  std::filesystem::remove_all(streams);
  return run;
}
