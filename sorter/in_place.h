// Sorting a file in place: the input file and its temporary "$$$" file next to it,
// and the final step that puts the sorted temporary file in the input's place in one
// rename, so that the input is at every moment either the old file or the sorted one.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "sorter/sort_options.h"

namespace sorter {

class InPlaceFiles : public FileSteps {
 public:
  ~InPlaceFiles() override;

  bool openInput(const std::string& name) override;
  bool createTemporary(const std::string& temporaryName) override;

  int inputFd() const { return inputFd_; }
  int temporaryFd() const { return temporaryFd_; }

  // Flushes the temporary file to the disk, gives it the input's permissions and
  // renames it over the input; aborts the sort when any step fails.
  void replaceInput(const SortOptions& options);

 private:
  int inputFd_ = -1;
  int temporaryFd_ = -1;
  struct stat inputStatus_ {};
};

// The bytes left to read from a descriptor when it is a regular file.
std::optional<uint64_t> regularFileBytes(int fd);

}  // namespace sorter
