// Runs a program of the suite as a command-line tool (or any command), without a terminal, and
// collects what it wrote and its exit status.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"

extern char** environ;

struct ProgramRun {
  int status = -1;   // the exit status; -1 when ended by a signal
  bool hung = false;  // still running after half a minute, then killed
  std::string out;
  std::string err;
};

// The path of a program of the suite as built.
inline std::string programPath(const std::string& program) {
  return std::string(TOLVANE_BIN_DIR) + "/" + program;
}

// Runs a command (found on PATH) in the current directory with standard input from a file (or
// the null device), collecting its standard output and error through files kept elsewhere; a
// file-size limit in bytes, when given, holds for the command only. A command still running
// after half a minute is killed and counts as hung.
inline ProgramRun runCommand(std::vector<std::string> arguments,
                             const std::string& inputPath = "/dev/null", rlim_t fileSizeLimit = 0) {
  std::filesystem::path streams =
      std::filesystem::temp_directory_path() / ("tolvane-e2e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(streams);
  std::string outPath = (streams / "out").string(), errPath = (streams / "err").string();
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
  int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  setrlimit(RLIMIT_FSIZE, &ownLimit);
  if (spawned == 0) {
    int status = 0;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) {
        run.hung = true;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readFileBytes(outPath);
  run.err = readFileBytes(errPath);
  std::filesystem::remove_all(streams);
  return run;
}

// Runs a program of the suite as runCommand does.
inline ProgramRun runProgram(const std::string& program, std::vector<std::string> arguments,
                             const std::string& inputPath = "/dev/null", rlim_t fileSizeLimit = 0) {
  arguments.insert(arguments.begin(), programPath(program));
  return runCommand(std::move(arguments), inputPath, fileSizeLimit);
}
