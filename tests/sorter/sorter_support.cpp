#include "sorter_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sorter_test {

namespace fs = std::filesystem;

namespace {

// The read end of a pipe that a process of its own fills with the file's bytes (it
// is left to the system to reap). Used in the child before it starts the tool.
int pipeFrom(const std::string& path) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  if (fork() == 0) {
    close(ends[0]);
    int file = open(path.c_str(), O_RDONLY);
    char buffer[65536];
    ssize_t got;
    while (file >= 0 && (got = read(file, buffer, sizeof buffer)) > 0) {
      if (write(ends[1], buffer, got) != got) break;
    }
    _exit(0);
  }
  close(ends[1]);
  return ends[0];
}

}  // namespace

void SorterTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "sorter-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  work_ = root_ / "work";
  io_ = root_ / "io";
  fs::create_directory(work_);
  fs::create_directory(io_);
  previous_ = fs::current_path();
  fs::current_path(work_);
}

void SorterTest::TearDown() {
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

pid_t SorterTest::start(const SorterRun& job) {
  writeFile(io_ / "stdin", job.input);
  std::string outPath = job.outputPath.empty() ? (io_ / "stdout").string() : job.outputPath;
  std::string errPath = (io_ / "stderr").string();
  std::string inPath = (io_ / "stdin").string();

  std::vector<std::string> arguments{job.program};
  arguments.insert(arguments.end(), job.arguments.begin(), job.arguments.end());
  std::vector<std::string> environment{"PATH=/usr/bin:/bin", "LC_ALL=C"};
  for (const auto& [name, value] : job.environment) environment.push_back(name + "=" + value);

  pid_t child = fork();
  if (child != 0) return child;
  int in = job.inputThroughPipe ? pipeFrom(inPath) : open(inPath.c_str(), O_RDONLY);
  int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // Nothing else of the test process reaches the tool: its open-file count is its own.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  if (job.outputStreamsClosed) {
    close(1);
    close(2);
  }
  if (job.fileSizeLimit != RLIM_INFINITY) {
    rlimit limit{job.fileSizeLimit, job.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (job.addressSpaceLimit != RLIM_INFINITY) {
    rlimit limit{job.addressSpaceLimit, job.addressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (job.openFileLimit != 0) {
    rlimit limit{job.openFileLimit, job.openFileLimit};
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

SorterResult SorterTest::finish(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  SorterResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (fs::exists(io_ / "stdout")) result.output = readFile(io_ / "stdout");
  result.errors = readFile(io_ / "stderr");
  return result;
}

SorterResult SorterTest::run(const SorterRun& job) { return finish(start(job)); }

std::vector<std::string> SorterTest::filesHere() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string messagesOf(const SorterResult& result) {
  size_t firstLineEnd = result.errors.find('\n');
  if (firstLineEnd == std::string::npos) return "";
  return result.errors.substr(firstLineEnd + 1);
}

std::string dosText(const std::string& text) {
  std::string dos;
  for (char c : text) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  return dos;
}

}  // namespace sorter_test
