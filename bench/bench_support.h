// What every benchmark program shares: its "--name value" command line, the folder it works in,
// its files and its stopwatch.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

struct Stopwatch {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Hands each "--name value" pair of the command line to take, in order, so that a later pair
// wins over an earlier one of the same name.
inline void forEachOption(
    int argc, char** argv,
    const std::function<void(const std::string& name, const std::string& value)>& take) {
  for (int i = 1; i + 1 < argc; i += 2) take(argv[i], argv[i + 1]);
}

// The folder a benchmark works in, made the current one: the folder given (created when it does
// not exist), or else a fresh folder under the system's temporary folder, named after prefix,
// which is removed again with everything in it when the benchmark ends.
class BenchFolder {
 public:
  BenchFolder(const std::string& given, const std::string& prefix) : own_(given.empty()) {
    if (own_) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
      if (!::mkdtemp(pattern.data())) return;
      path_ = pattern;
    } else {
      path_ = given;
      std::filesystem::create_directories(path_);
    }
    std::filesystem::current_path(path_);
    entered_ = true;
  }
  ~BenchFolder() {
    if (!own_ || !entered_) return;
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // False when no fresh folder could be made; the benchmark cannot run then.
  bool entered() const { return entered_; }

 private:
  bool own_;
  bool entered_ = false;
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the whole file once, so that the measurements after it read it from the page cache.
inline void readIntoPageCache(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string block(1 << 20, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

// Text left-aligned and cut or blank-padded to a width, as a field of a record.
inline std::string fit(const std::string& text, size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}
