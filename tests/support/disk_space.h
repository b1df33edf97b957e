// Running out of disk space in tests: a file-size limit for the process, or a small memory file
// system mounted on a folder of the test directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// How a test runs out of disk space.
enum class DiskFull { FileSizeLimit, SmallFileSystem };

inline std::string diskFullText(DiskFull how) {
  return how == DiskFull::FileSizeLimit ? "FileSizeLimit" : "SmallFileSystem";
}
inline std::string diskFullName(const testing::TestParamInfo<DiskFull>& info) {
  return diskFullText(info.param);
}
inline void PrintTo(DiskFull how, std::ostream* out) {
  *out << diskFullText(how);
}

// While it lives, no file of this process (or of a program it starts) can grow beyond the
// limit: a write past it fails with "file too large" instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

// A memory file system of a few pages mounted on a folder of the test directory, which becomes
// the current directory. Mounting needs privileges; mounted() says whether it worked.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::filesystem::path& testDir, const std::string& size = "64k")
      : home_(testDir), mountPoint_(testDir / "small") {
    std::filesystem::create_directory(mountPoint_);
    std::string options = "size=" + size;
    mounted_ = ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (mounted_) std::filesystem::current_path(mountPoint_);
  }
  ~SmallFileSystem() {
    std::filesystem::current_path(home_);
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path mountPoint_;
  bool mounted_ = false;
};

// Fills the file system of the current directory to its last byte with the file FILLER.
inline void fillWithFiller() {
  std::ofstream filler("FILLER", std::ios::binary);
  const std::string block(4096, 'F');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

// The files of the current directory, in name order, without the lock files that the programs
// leave beside their data files ("STAFF.KV2.LCK"; see storage/file_lock.h).
inline std::vector<std::string> filesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    if (!name.ends_with(".LCK")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs out of disk space in one of the two ways. With the memory file system the current
// directory moves onto it at once, so the test's files are written there; with the file-size
// limit the limit starts only with fillUpTo(), after the test's files are written.
class DiskSpace {
 public:
  DiskSpace(DiskFull how, const std::filesystem::path& testDir) : how_(how) {
    if (how == DiskFull::SmallFileSystem)
      smallFileSystem_ = std::make_unique<SmallFileSystem>(testDir);
  }
  bool usable() const { return how_ == DiskFull::FileSizeLimit || smallFileSystem_->mounted(); }
  // From now on no file can grow beyond the given size (the memory file system is small enough
  // by itself).
  void fillUpTo(rlim_t bytes) {
    if (how_ == DiskFull::FileSizeLimit) limit_ = std::make_unique<FileSizeLimit>(bytes);
  }
  // Lifts the file-size limit again.
  void release() { limit_.reset(); }

 private:
  DiskFull how_;
  std::unique_ptr<SmallFileSystem> smallFileSystem_;
  std::unique_ptr<FileSizeLimit> limit_;  // destroyed before the file system is unmounted
};
