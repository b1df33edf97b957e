#include "sorter/sort_input.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/key_encoding.h"
#include "sorter/load_sort.h"
#include "sorter/mapped_input.h"
#include "sorter/merge.h"
#include "sorter/run_files.h"
#include "sorter/sort_abort.h"
#include "sorter/work_area.h"
#include "sorter/workers.h"

namespace sorter {

namespace {

constexpr size_t RUN_BUFFER_SIZE = size_t{1} << 18;
// How many records ahead the writing asks the processor to fetch.
constexpr size_t PREFETCH_DISTANCE = 16;

// The output is prepared on several threads in blocks of about this many bytes.
constexpr size_t OUTPUT_BLOCK_BYTES = size_t{512} << 10;

// Writes the records of a sorted load. Its records lie anywhere in memory; fetching
// them ahead of the writer keeps it from waiting for each one. With several threads,
// blocks of records are prepared (gathered, line feeds made CR LF) on all of them while
// the calling thread writes the blocks in order.
void writeLoad(const Load& load, RecordWriter& writer, const Workers& workers) {
  auto recordAt = [&](size_t i) {
    if (i + PREFETCH_DISTANCE < load.count) {
      __builtin_prefetch(load.base + load.entries[i + PREFETCH_DISTANCE].offset);
    }
    RecordView record = load.record(i);
    return std::string_view(record.data, record.size);
  };
  size_t bytes = 0;
  for (size_t i = 0; i < load.count && i < 1024; ++i) bytes += load.record(i).size;
  size_t perBlock = std::max<size_t>(256, OUTPUT_BLOCK_BYTES * std::min<size_t>(load.count, 1024) /
                                              std::max<size_t>(bytes, 1));
  if (workers.threads() == 1 || load.count < 4 * perBlock) {
    for (size_t i = 0; i < load.count; ++i) writer.write(recordAt(i));
    return;
  }
  std::vector<std::string> buffers(workers.slots());
  size_t blocks = (load.count + perBlock - 1) / perBlock;
  workers.inOrder(
      blocks,
      [&](size_t block, size_t slot) {
        std::string& out = buffers[slot];
        out.clear();
        size_t end = std::min(load.count, (block + 1) * perBlock);
        for (size_t i = block * perBlock; i < end; ++i) writer.format(recordAt(i), out);
      },
      [&](size_t, size_t slot) { writer.writeFormatted(buffers[slot]); });
}

std::string writeRun(const Load& load, RunFileNames& names, bool textRecords,
                     const Workers& workers) {
  std::string name;
  int fd = names.create(name);
  if (fd < 0) abortSort(MSG_CREATE_MERGE);
  RunWriter writer(fd, RUN_BUFFER_SIZE, textRecords);
  writeLoad(load, writer, workers);
  writer.close();
  return name;
}

}  // namespace

void sortInput(const SortOptions& options, const SortSetup& setup, RecordReader& reader,
               RecordWriter& output) {
  RecordComparator comparator(options);
  KeyEncoder encoder(options);
  Workers workers(setup.threads);
  LoadSorter sorter(encoder, comparator, workers);
  if (setup.inputFd >= 0) {
    std::unique_ptr<MappedInput> mapped =
        MappedInput::open(setup.inputFd, options, setup.workAreaSize, encoder, workers);
    if (mapped) {
      Load load = mapped->load();
      sorter.sort(load.base, load.entries, load.count, mapped->scratch());
      return writeLoad(load, output, workers);
    }
  }
  RunFileNames names;
  std::vector<std::string> runs;
  MergeSettings settings;
  {
    WorkArea area(setup.workAreaSize, options);
    bool more = true;
    while (more) {
      more = area.load(reader, encoder);
      area.sort(sorter);
      if (!more && runs.empty()) return writeLoad(area.current(), output, workers);
      runs.push_back(writeRun(area.current(), names, options.textRecords(), workers));
    }
    settings = MergeSettings{area.size(), options.maxRecord, area.largestRecord(),
                             options.textRecords()};
  }
  mergeRuns(std::move(runs), names, comparator, encoder, output, settings);
}

}  // namespace sorter
