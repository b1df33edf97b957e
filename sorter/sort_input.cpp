#include "sorter/sort_input.h"

#include <memory>
#include <string>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/merge.h"
#include "sorter/run_files.h"
#include "sorter/sort_abort.h"
#include "sorter/work_area.h"

namespace sorter {

namespace {

constexpr size_t RUN_BUFFER_SIZE = size_t{1} << 18;

void writeLoad(const WorkArea& area, RecordWriter& writer) {
  for (size_t i = 0; i < area.count(); ++i) writer.write(area.record(i));
}

std::string writeRun(const WorkArea& area, RunFileNames& names) {
  std::string name;
  int fd = names.create(name);
  if (fd < 0) abortSort(MSG_CREATE_MERGE);
  RunWriter writer(fd, RUN_BUFFER_SIZE);
  writeLoad(area, writer);
  writer.close();
  return name;
}

}  // namespace

void sortInput(const SortOptions& options, size_t workAreaSize, RecordReader& reader,
               RecordWriter& output) {
  RecordComparator comparator(options);
  RunFileNames names;
  std::vector<std::string> runs;
  MergeSettings settings;
  {
    WorkArea area(workAreaSize, options);
    bool more = true;
    while (more) {
      more = area.load(reader, comparator);
      area.sort(comparator);
      if (!more && runs.empty()) return writeLoad(area, output);
      runs.push_back(writeRun(area, names));
    }
    settings = MergeSettings{area.size(), options.maxRecord, area.largestRecord(),
                             options.textRecords()};
  }
  mergeRuns(std::move(runs), names, comparator, output, settings);
}

}  // namespace sorter
