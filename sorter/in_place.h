// Sorting a file in place: the input file and its temporary "$$$" file next to it,
// and the final step that puts the sorted temporary file in the input's place in one
// rename, so that the input is at every moment either the old file or the sorted one.
//
// Only regular files are sorted in place; a symbolic link is followed and the file it
// leads to is replaced, the link stays. The temporary file belongs to one sort only: it
// is opened without following a link and without waiting, must be a regular file, is
// locked (an advisory lock taken without waiting) before it is emptied, and keeps the
// lock until it has taken the input's place. A file that the caller may not write is not
// sorted in place.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "sorter/sort_options.h"

namespace sorter {

class InPlaceFiles : public FileSteps {
 public:
  ~InPlaceFiles() override;

  bool isExistingFile(const std::string& name) override;
  InputOpening openInput(const std::string& name, std::string& replacedName) override;
  bool createTemporary(const std::string& temporaryName) override;

  int inputFd() const { return inputFd_; }
  int temporaryFd() const { return temporaryFd_; }

  // Flushes the temporary file to the disk, gives it the input's owner and permissions
  // and renames it over the replaced file, once it is sure the temporary name still
  // is the file this sort wrote; aborts the sort when any step fails.
  void replaceInput(const SortOptions& options);

 private:
  // Gives the file the input's owner and group (where permitted) and its permission
  // bits among `modeBits`.
  bool takeOwnerAndMode(int fd, mode_t modeBits) const;
  // Whether the caller may write the input file itself.
  bool mayWriteInput() const;

  std::string replacedName_;
  int inputFd_ = -1;
  int temporaryFd_ = -1;
  struct stat inputStatus_ {};
  struct stat temporaryStatus_ {};
};

// The bytes left to read from a descriptor when it is a regular file.
std::optional<uint64_t> regularFileBytes(int fd);

}  // namespace sorter
