// Runs a real program in tmux for end-to-end tests: a private tmux server (its own socket, no
// configuration file), one 80 x 25 window, a fixed locale and time zone, and the program in a
// fresh temporary directory that holds copies of the instruction files. Tests type keys with
// send-keys, read the screen with capture-pane and wait for texts by polling, never by fixed
// sleeps; every wait has a time-out, so a failing test cannot hang.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds DEFAULT_TIMEOUT = 10s;
constexpr std::chrono::milliseconds POLL_INTERVAL = 50ms;

struct CommandResult {
  int status = -1;  // the exit status; 127 when the program could not be started
  std::string output;
};

// The current environment with some variables replaced or removed (an empty value removes).
inline std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    bool replaced = false;
    for (const auto& [name, value] : changes) {
      if (text.substr(0, name.size() + 1) == name + "=") replaced = true;
    }
    if (!replaced) result.emplace_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) result.push_back(name + "=" + value);
  }
  return result;
}

inline std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs a program (found on PATH, no shell) and collects its standard output; standard error
// is discarded. A program that is still running after the time-out is killed.
inline CommandResult runCommand(std::vector<std::string> argv,
                                std::vector<std::string> environment = environmentWith({}),
                                std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
  CommandResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> args = pointersTo(argv);
  std::vector<char*> env = pointersTo(environment);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    result.status = 127;
    return result;
  }
  auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    pollfd ready{pipeEnds[0], POLLIN, 0};
    if (poll(&ready, 1, 100) > 0) {
      ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      result.output.append(buffer, static_cast<size_t>(n));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

inline bool tmuxInstalled() {
  return runCommand({"tmux", "-V"}).status == 0;
}

// Whether the terminfo description of a terminal type is installed where curses looks.
inline bool terminfoInstalled(const std::string& term) {
  std::vector<std::filesystem::path> folders;
  if (const char* own = std::getenv("TERMINFO")) folders.emplace_back(own);
  if (const char* home = std::getenv("HOME"))
    folders.push_back(std::filesystem::path(home) / ".terminfo");
  for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    folders.emplace_back(folder);
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  std::error_code ec;
  for (const auto& folder : folders) {
    if (std::filesystem::exists(folder / term.substr(0, 1) / term, ec)) return true;
    if (std::filesystem::exists(folder / hex / term, ec)) return true;
  }
  return false;
}

// Creates a fresh temporary directory; it is removed again with everything in it.
inline std::filesystem::path makeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-e2e-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return {};
  return std::filesystem::path(buffer.data());
}

struct SessionOptions {
  std::string term = "xterm-256color";  // TERM of the program inside tmux
  std::string lang = "C.UTF-8";
  bool instructionFiles = true;  // the program's directory starts with the instruction files
  bool ignoreHangUp = false;     // the program starts with SIGHUP ignored (as under nohup)
};

class TmuxSession {
 public:
  // Starts argv (a program and its arguments) in the session's own directory.
  TmuxSession(const std::vector<std::string>& argv, const SessionOptions& options = {})
      : root_(makeTemporaryDirectory()), directory_(root_ / "work") {
    std::string unique =
        std::to_string(getpid()) + "-" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    socket_ = "tolvane-e2e-" + unique;
    std::error_code ec;
    std::filesystem::create_directory(directory_, ec);
    if (options.instructionFiles) copyInstructionFiles();
    std::vector<std::string> command = {"start-server",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "remain-on-exit",
                                        "on",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "status",
                                        "off",
                                        ";",
                                        "new-session",
                                        "-d",
                                        "-s",
                                        "e2e",
                                        "-x",
                                        "80",
                                        "-y",
                                        "25",
                                        "-c",
                                        directory_.string()};
    std::vector<std::string> program = programCommand(argv, options);
    command.insert(command.end(), program.begin(), program.end());
    started_ = tmux(command).status == 0;
  }

  ~TmuxSession() {
    if (!ownsServer_) return;
    // The server leaves its socket behind; remove it too.
    std::string socketPath = format("#{socket_path}");
    tmux({"kill-server"});
    std::error_code ignored;
    if (!socketPath.empty()) std::filesystem::remove(socketPath, ignored);
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

  // Starts a second program beside the first, in the same directory: the window grows to two
  // 80 x 25 panes with a border column between them, and the new pane is the right one. The
  // pane is a session of its own for keys, screens and waits; this session's server runs it
  // and ends it with the first. Two programs side by side can then work on the same files.
  std::unique_ptr<TmuxSession> openPaneBeside(const std::vector<std::string>& argv,
                                              const SessionOptions& options = {}) {
    tmux({"resize-window", "-t", "e2e", "-x", "161", "-y", "25"});
    std::unique_ptr<TmuxSession> pane(new TmuxSession(*this, PaneOf{}));
    std::vector<std::string> command = {"split-window", "-h", "-d", "-t", target_, "-l", "80",
                                        "-c", directory_.string(), "-P", "-F", "#{pane_id}"};
    std::vector<std::string> program = pane->programCommand(argv, options);
    command.insert(command.end(), program.begin(), program.end());
    CommandResult made = tmux(command);
    std::string id = made.output.substr(0, made.output.find('\n'));
    pane->started_ = made.status == 0 && !id.empty();
    pane->target_ = id;
    return pane;
  }

  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  const std::filesystem::path& directory() const { return directory_; }

  // Presses keys by their tmux names ("C", "F1", "Up", "Escape", "C-c").
  void sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> command = {"send-keys", "-t", target_};
    command.insert(command.end(), keys.begin(), keys.end());
    tmux(command);
  }

  // Types text as characters, never read as key names ("Up" is two letters here).
  void typeText(const std::string& text) { tmux({"send-keys", "-t", target_, "-l", text}); }

  // Sends raw bytes as they stand, as another terminal would send them.
  void sendBytes(std::string_view bytes) {
    std::vector<std::string> command = {"send-keys", "-t", target_, "-H"};
    char hex[3];
    for (unsigned char byte : bytes) {
      std::snprintf(hex, sizeof hex, "%02x", byte);
      command.emplace_back(hex);
    }
    tmux(command);
  }

  // The pane as text, one line per row (trailing blanks removed).
  std::string screen() { return tmux({"capture-pane", "-p", "-t", target_}).output; }
  // The pane with its colours and attributes as escape sequences.
  std::string screenWithColors() { return tmux({"capture-pane", "-p", "-e", "-t", target_}).output; }

  std::vector<std::string> lines() {
    std::vector<std::string> result;
    std::string text = screen();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      result.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return result;
  }

  // A tmux format of the pane ("#{pane_dead}", "#{cursor_x}").
  std::string format(const std::string& text) {
    std::string out = tmux({"display-message", "-p", "-t", target_, text}).output;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  void resize(int width, int height) {
    tmux({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
  }

  // The process the pane's shell started (the program), or 0 when there is none.
  pid_t programPid() {
    std::string shell = format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
  }

  // Takes the terminal away from the program, as closing a terminal window does: the tmux
  // server ends with everything it showed. The program's exit status is kept all the same
  // (waitForRecordedExit).
  void hangUp() { tmux({"kill-server"}); }

  // Waits for the exit status that the program's shell recorded; nothing when the program is
  // still running after the time-out.
  std::optional<int> waitForRecordedExit(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    std::optional<int> status;
    waitUntil([&] { return (status = recordedStatus()).has_value(); }, timeout);
    return status;
  }

  // Polls until the condition holds or the time-out passes; returns whether it held.
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
  }

  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    return waitUntil([&] { return screen().find(text) != std::string::npos; }, timeout);
  }

  bool waitUntilGone(std::string_view text, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    return waitUntil([&] { return screen().find(text) == std::string::npos; }, timeout);
  }

  // Waits for the program to end; returns its exit status, or nothing when it is still running.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    std::optional<int> status;
    waitUntil(
        [&] {
          std::string paneStatus = format("#{pane_dead_status}");
          if (!paneStatus.empty()) {
            status = std::stoi(paneStatus);
          } else if (format("#{pane_dead}") == "1") {
            status = recordedStatus();
          }
          return status.has_value();
        },
        timeout);
    return status;
  }

 private:
  // A view on another pane of the same server, made by openPaneBeside.
  struct PaneOf {};
  TmuxSession(const TmuxSession& owner, PaneOf)
      : root_(owner.root_),
        directory_(owner.directory_),
        socket_(owner.socket_),
        ownsServer_(false),
        statusName_("exit-status-beside") {}

  // The program's command in its pane. A small shell starts the program and keeps its exit
  // status in a file outside the program's directory, because tmux can mark a pane dead before
  // it has collected the status. The shell itself prints nothing, outlives a Ctrl-C and a
  // Ctrl-\ and passes the status on.
  std::vector<std::string> programCommand(const std::vector<std::string>& argv,
                                          const SessionOptions& options) const {
    std::vector<std::string> command = {
        "env",
        "LANG=" + options.lang,
        "LC_ALL=" + options.lang,
        "TZ=UTC",
        "TERM=" + options.term,
        "sh",
        "-c",
        std::string(options.ignoreHangUp ? "trap '' HUP; " : "") +
            "trap : INT QUIT; \"$@\"; status=$?; echo \"$status\" > '" + statusFile().string() +
            "'; exit $status",
        "sh"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
  }

  CommandResult tmux(std::vector<std::string> args) {
    std::vector<std::string> command = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
    command.insert(command.end(), args.begin(), args.end());
    return runCommand(
        command,
        environmentWith({{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"TZ", "UTC"}, {"TMUX", ""}}));
  }

  std::filesystem::path statusFile() const { return root_ / statusName_; }

  std::optional<int> recordedStatus() const {
    std::ifstream in(statusFile());
    int status = -1;
    if (in >> status) return status;
    return std::nullopt;
  }

  void copyInstructionFiles() {
    std::filesystem::path source =
        std::filesystem::path(TOLVANE_SOURCE_DIR) / "docs" / "instructions";
    std::error_code ec;
    for (const char* name : {"INSTRUCT.DOC", "CATALOG"}) {
      if (std::filesystem::exists(source / name, ec)) {
        std::filesystem::copy_file(source / name, directory_ / name, ec);
      }
    }
  }

  std::filesystem::path root_;       // holds the status file and the program's directory
  std::filesystem::path directory_;  // the program's current directory
  std::string socket_;
  bool started_ = false;
  std::string target_ = "e2e";  // the pane that keys go to and screens come from
  bool ownsServer_ = true;
  std::string statusName_ = "exit-status";
};

}  // namespace e2e
