#include "sorter/in_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

namespace sorter {

namespace {

const char* const MSG_REPLACE = "Unable to replace input file\n";

// The folder that holds a file, as a name that can be opened.
std::string folderOf(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is
// no failure of the sort.
bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace

InPlaceFiles::~InPlaceFiles() {
  if (inputFd_ >= 0) ::close(inputFd_);
  if (temporaryFd_ >= 0) ::close(temporaryFd_);
}

bool InPlaceFiles::openInput(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &inputStatus_) != 0 || S_ISDIR(inputStatus_.st_mode)) {
    ::close(fd);
    return false;
  }
  inputFd_ = fd;
  return true;
}

bool InPlaceFiles::createTemporary(const std::string& temporaryName) {
  InterruptsHeld held;
  int fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat status {};
  // Never truncate the input itself (an input named "X.$$$", or a link to it).
  bool isInput = ::fstat(fd, &status) != 0 || (status.st_dev == inputStatus_.st_dev &&
                                               status.st_ino == inputStatus_.st_ino);
  if (isInput || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  temporaryFd_ = fd;
  noteTemporaryFile(temporaryName, status);
  return true;
}

void InPlaceFiles::replaceInput(const SortOptions& options) {
  if (::fsync(temporaryFd_) != 0) abortSort(MSG_WRITE_OUTPUT);
  ::fchmod(temporaryFd_, inputStatus_.st_mode & 07777);
  int fd = temporaryFd_;
  temporaryFd_ = -1;
  if (::close(fd) != 0) abortSort(MSG_WRITE_OUTPUT);
  if (::rename(options.temporaryName.c_str(), options.inputName.c_str()) != 0) {
    abortSort(MSG_REPLACE);
  }
  forgetTemporaryFile();
  if (!syncFolder(folderOf(options.inputName))) abortSort(MSG_REPLACE);
}

std::optional<uint64_t> regularFileBytes(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  off_t position = ::lseek(fd, 0, SEEK_CUR);
  if (position < 0 || position > status.st_size) return std::nullopt;
  return static_cast<uint64_t>(status.st_size - position);
}

}  // namespace sorter
