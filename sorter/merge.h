// The merge phase: combines the run files of a sort that did not fit in one load.
// Intermediate passes merge a group of neighbouring runs into a new run that takes
// the group's place, until one final pass can take every run and write the output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/key_encoding.h"
#include "sorter/record_writers.h"
#include "sorter/run_files.h"

namespace sorter {

struct PassPlan {
  bool final = false;
  size_t first = 0;  // position of the first run of the group
  size_t count = 0;  // how many runs it merges
};

// How many runs one pass can merge: the final pass, which writes to the output
// stream, and an intermediate pass, which also needs a file for its new run. Both are
// bounded by the work area and by the files the process may open.
struct MergeWidth {
  size_t final = 0;
  size_t pass = 0;
};

// Chooses the next pass for `runs` runs (both widths must be at least 2, except the
// pass width when runs <= width.final). An intermediate pass merges only as many runs
// as needed for the next pass to be a full final one, starting at the cursor, or
// ending at the last run when the group would run past it.
PassPlan planPass(size_t runs, const MergeWidth& width, size_t cursor);

struct MergeSettings {
  size_t workAreaSize = 0;
  size_t maxRecord = 0;
  size_t largestRecord = 0;  // largest record written to a run (a text record without its zero)
  bool textRecords = true;
};

// Merges the runs, named in input order, into the output; records that tie keep
// their input order. Every run file is deleted once merged.
void mergeRuns(std::vector<std::string> runs, RunFileNames& names,
               const RecordComparator& comparator, const KeyEncoder& encoder,
               RecordWriter& output, const MergeSettings& settings);

// How many more files this process may open now.
size_t filesLeftToOpen();

}  // namespace sorter
