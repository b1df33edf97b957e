// The driver of a sort: loads of the work area, each sorted and written either
// straight to the output (when the whole input fitted in the first load) or to a run
// file, followed by the merge of the runs.
#pragma once

#include <cstddef>

#include "sorter/record_readers.h"
#include "sorter/record_writers.h"
#include "sorter/sort_options.h"

namespace sorter {

void sortInput(const SortOptions& options, size_t workAreaSize, RecordReader& reader,
               RecordWriter& output);

}  // namespace sorter
