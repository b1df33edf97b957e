#include "printing/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/errors.h"
#include "storage/files.h"

extern char** environ;

namespace {

constexpr int LOC_PRINTER_OPEN = 9001;
constexpr int LOC_PRINTER_WRITE = 9002;
constexpr int LOC_PRINTER_CLOSE = 9003;
constexpr int LOC_PRINTER_COMMAND = 9004;

void writeAll(int fd, std::string_view bytes, int location, const std::string& target) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throwPrinterFailure(location, target, std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Sends the bytes held back and empties the buffer, also when the printer refuses them. The
// buffer keeps its room for the next bytes.
void passOn(int fd, std::string& buffer, const std::string& target) {
  try {
    writeAll(fd, buffer, LOC_PRINTER_WRITE, target);
  } catch (const RuntimeError&) {
    buffer.clear();
    throw;
  }
  buffer.clear();
}

// After an error: the bytes printed so far still go out where the printer takes them; a
// printer that refuses them is not reported again.
void deliverWhatCan(int fd, std::string& buffer, const std::string& target) {
  try {
    passOn(fd, buffer, target);
  } catch (const RuntimeError&) {
  }
}

bool commandFailed(int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }

// How a print command that failed ended, for the printer's message.
std::string commandEnding(int status) {
  if (WIFEXITED(status)) return "the command ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  return "the command failed";
}

std::string commandName(const std::vector<std::string>& argv) {
  std::string name = "|";
  for (size_t i = 0; i < argv.size(); ++i) name += (i ? " " : "") + argv[i];
  return name;
}

}  // namespace

FilePrinterSink::~FilePrinterSink() {
  abandonJob();
}

void FilePrinterSink::write(std::string_view bytes) {
  if (fd_ < 0) {
    try {
      fd_ = openForAppending(path_, LOC_PRINTER_OPEN);
    } catch (const RuntimeError& error) {
      throwPrinterFailure(LOC_PRINTER_OPEN, path_, error.cause().empty() ? error.detail() : error.cause());
    }
  }
  buffer_.append(bytes);
  if (buffer_.size() >= PRINTER_BUFFER_BYTES) flush();
}

void FilePrinterSink::flush() {
  passOn(fd_, buffer_, path_);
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
  if (::close(fd) != 0) throwPrinterFailure(LOC_PRINTER_CLOSE, path_, std::strerror(errno));
}

void FilePrinterSink::abandonJob() {
  if (fd_ >= 0) {
    deliverWhatCan(fd_, buffer_, path_);
    ::close(fd_);
  }
  fd_ = -1;
  buffer_.clear();
}

CommandPrinterSink::CommandPrinterSink(std::vector<std::string> argv, std::string name)
    : argv_(std::move(argv)), name_(name.empty() ? commandName(argv_) : std::move(name)) {}

CommandPrinterSink::~CommandPrinterSink() {
  abandonJob();
}

void CommandPrinterSink::start() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throwPrinterFailure(LOC_PRINTER_COMMAND, name_, std::strerror(errno));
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
    throwPrinterFailure(LOC_PRINTER_COMMAND, name_, std::strerror(rc));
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
    passOn(pipeFd_, buffer_, name_);
  } catch (const RuntimeError&) {
    // A command that has ended takes no more bytes; how it ended is the cause.
    int status = finish();
    if (commandFailed(status)) throwPrinterFailure(LOC_PRINTER_WRITE, name_, commandEnding(status));
    throw;
  }
}

void CommandPrinterSink::endJob() {
  if (pid_ < 0) return;
  flush();
  int status = finish();
  if (commandFailed(status)) throwPrinterFailure(LOC_PRINTER_CLOSE, name_, commandEnding(status));
}

void CommandPrinterSink::abandonJob() {
  if (pipeFd_ >= 0) deliverWhatCan(pipeFd_, buffer_, name_);
  buffer_.clear();
  if (pid_ >= 0 || pipeFd_ >= 0) finish();
}

void MemoryPrinterSink::write(std::string_view bytes) {
  if (failAfter_ >= 0) {
    if (static_cast<long>(bytes.size()) > failAfter_) {
      bytes_.append(bytes.substr(0, static_cast<size_t>(failAfter_)));
      failAfter_ = 0;
      throwPrinterFailure(LOC_PRINTER_WRITE, "memory", "the printer is off");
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

void throwPrinterFailure(int location, const std::string& target, const std::string& cause) {
  throw RuntimeError(ERR_DEVICE_FAULT, location, "printer " + target + ": " + cause, cause);
}
