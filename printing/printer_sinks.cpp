#include "printing/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "base/errors.h"

extern char** environ;

namespace {

constexpr int LOC_PRINTER_OPEN = 9001;
constexpr int LOC_PRINTER_WRITE = 9002;
constexpr int LOC_PRINTER_CLOSE = 9003;
constexpr int LOC_PRINTER_COMMAND = 9004;

void writeAll(int fd, std::string_view bytes, int location) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RuntimeError(ERR_DEVICE_FAULT, location, "printer not ready");
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Sends the bytes held back and empties the buffer, also when the printer refuses them.
void passOn(int fd, std::string& buffer) {
  std::string bytes;
  bytes.swap(buffer);
  writeAll(fd, bytes, LOC_PRINTER_WRITE);
}

// After an error: the bytes printed so far still go out where the printer takes them; a
// printer that refuses them is not reported again.
void deliverWhatCan(int fd, std::string& buffer) {
  try {
    passOn(fd, buffer);
  } catch (const RuntimeError&) {
  }
}

}  // namespace

FilePrinterSink::~FilePrinterSink() {
  abandonJob();
}

void FilePrinterSink::write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_OPEN, "printer not ready");
  }
  buffer_.append(bytes);
  if (buffer_.size() >= PRINTER_BUFFER_BYTES) flush();
}

void FilePrinterSink::flush() {
  passOn(fd_, buffer_);
}

void FilePrinterSink::endJob() {
  if (fd_ < 0) return;
  try {
    flush();
  } catch (const RuntimeError&) {
    abandonJob();
    throw;
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0)
    throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_CLOSE, "printer not ready");
}

void FilePrinterSink::abandonJob() {
  if (fd_ >= 0) {
    deliverWhatCan(fd_, buffer_);
    ::close(fd_);
  }
  fd_ = -1;
  buffer_.clear();
}

CommandPrinterSink::~CommandPrinterSink() {
  abandonJob();
}

void CommandPrinterSink::start() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_COMMAND, "printer not ready");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  }
  std::vector<char*> args;
  for (auto& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc =
      argv_.empty() ? ENOENT : posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) ::close(devnull);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_COMMAND, "printer not ready");
  }
  pid_ = pid;
  pipeFd_ = fds[1];
}

int CommandPrinterSink::finish() {
  if (pipeFd_ >= 0) ::close(pipeFd_);
  pipeFd_ = -1;
  int status = 0;
  if (pid_ > 0) {
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  return status;
}

void CommandPrinterSink::write(std::string_view bytes) {
  if (pipeFd_ < 0) start();
  buffer_.append(bytes);
  if (buffer_.size() >= PRINTER_BUFFER_BYTES) flush();
}

void CommandPrinterSink::flush() {
  try {
    passOn(pipeFd_, buffer_);
  } catch (const RuntimeError&) {
    finish();
    throw;
  }
}

void CommandPrinterSink::endJob() {
  if (pid_ < 0) return;
  flush();
  int status = finish();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_CLOSE, "printer not ready");
  }
}

void CommandPrinterSink::abandonJob() {
  if (pipeFd_ >= 0) deliverWhatCan(pipeFd_, buffer_);
  buffer_.clear();
  if (pid_ >= 0 || pipeFd_ >= 0) finish();
}

void MemoryPrinterSink::write(std::string_view bytes) {
  if (failAfter_ >= 0) {
    if (static_cast<long>(bytes.size()) > failAfter_) {
      bytes_.append(bytes.substr(0, static_cast<size_t>(failAfter_)));
      failAfter_ = 0;
      throw RuntimeError(ERR_DEVICE_FAULT, LOC_PRINTER_WRITE, "printer not ready");
    }
    failAfter_ -= static_cast<long>(bytes.size());
  }
  bytes_.append(bytes);
}

std::vector<std::string> splitPrintCommand(std::string_view command) {
  std::istringstream words{std::string(command)};
  std::vector<std::string> argv;
  for (std::string w; words >> w;) argv.push_back(w);
  return argv;
}
