// The driver of a sort: a regular input file is sorted where it lies, a window of it
// at a time (see mapped_file.h); any other input goes through loads of the work area.
// Each window or load is sorted and written either straight to the output (when the
// whole input fitted in the first one) or to a run file; the runs are then merged.
#pragma once

#include <cstddef>

#include "sorter/record_readers.h"
#include "sorter/record_writers.h"
#include "sorter/sort_options.h"

namespace sorter {

struct SortSetup {
  size_t workAreaSize = 0;
  int inputFd = -1;      // the input, mapped when it is a regular file that fits; -1: never
  unsigned threads = 1;  // threads for the work that can be shared out
};

void sortInput(const SortOptions& options, const SortSetup& setup, RecordReader& reader,
               RecordWriter& output);

}  // namespace sorter
