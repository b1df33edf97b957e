#include "sorter/sort_input.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/key_encoding.h"
#include "sorter/load_sort.h"
#include "sorter/mapped_file.h"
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

// The output is prepared on several threads in blocks of about this many bytes, when
// the load has at least SHARED_OUTPUT bytes: below that its records mostly lie in the
// processor's caches, and gathering them costs less than handing blocks over.
constexpr size_t OUTPUT_BLOCK_BYTES = size_t{256} << 10;
constexpr size_t SHARED_OUTPUT = size_t{32} << 20;
// A run of a merge is written while nothing else runs, and its records lie in a window that
// was just sorted: from this size its output is prepared on all threads too.
constexpr size_t SHARED_RUN_OUTPUT = size_t{4} << 20;

// Writes the records of a sorted load. Its records lie anywhere in memory; fetching
// them ahead of the writer keeps it from waiting for each one. With several threads,
// blocks of records are prepared (gathered, line feeds made CR LF) on all of them while
// the calling thread writes the blocks in order.
// The buffers of the prepared output, kept from load to load.
struct OutputBuffers {
  std::vector<std::string> slots;
};

void writeLoad(const Load& load, RecordWriter& writer, const Workers& workers,
               OutputBuffers& buffers, size_t sharedFrom = SHARED_OUTPUT) {
  auto recordAt = [&](size_t i) {
    if (i + PREFETCH_DISTANCE < load.count) {
      __builtin_prefetch(load.base + load.entries[i + PREFETCH_DISTANCE].offset);
    }
    RecordView record = load.record(i);
    return std::string_view(record.data, record.size);
  };
  // The size of the records, from a sample.
  size_t sampled = std::min<size_t>(load.count, 1024);
  size_t sampleBytes = 1;
  for (size_t i = 0; i < sampled; ++i) sampleBytes += load.record(i * load.count / sampled).size;
  size_t loadBytes = sampled == 0 ? 0 : sampleBytes * (load.count / sampled);
  size_t perBlock = std::max<size_t>(256, OUTPUT_BLOCK_BYTES * sampled / sampleBytes);
  if (workers.threads() == 1 || loadBytes < sharedFrom) {
    for (size_t i = 0; i < load.count; ++i) writer.write(recordAt(i));
    return;
  }
  if (buffers.slots.empty()) {
    buffers.slots.resize(workers.slots());
    for (std::string& buffer : buffers.slots) buffer.reserve(2 * OUTPUT_BLOCK_BYTES);
  }
  size_t blocks = (load.count + perBlock - 1) / perBlock;
  workers.inOrder(
      blocks,
      [&](size_t block, size_t slot) {
        std::string& out = buffers.slots[slot];
        out.clear();
        size_t end = std::min(load.count, (block + 1) * perBlock);
        for (size_t i = block * perBlock; i < end; ++i) writer.format(recordAt(i), out);
      },
      [&](size_t, size_t slot) { writer.writeFormatted(buffers.slots[slot]); });
}

std::string writeRun(const Load& load, RunFileNames& names, bool textRecords,
                     const Workers& workers, OutputBuffers& buffers) {
  std::string name;
  int fd = names.create(name);
  if (fd < 0) abortSort(MSG_CREATE_MERGE);
  RunWriter writer(fd, RUN_BUFFER_SIZE, textRecords);
  writeLoad(load, writer, workers, buffers, SHARED_RUN_OUTPUT);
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
  OutputBuffers buffers;
  RunFileNames names;
  std::vector<std::string> runs;
  MergeSettings settings;
  std::unique_ptr<MappedFile> mapped;
  if (setup.inputFd >= 0) mapped = MappedFile::open(setup.inputFd, options, setup.workAreaSize);
  if (mapped) {
    Load load;
    LoadEntry* scratch = nullptr;
    while (mapped->nextLoad(encoder, workers, load, scratch)) {
      sorter.sort(load.base, load.entries, load.count, scratch);
      if (runs.empty() && mapped->atEnd()) return writeLoad(load, output, workers, buffers);
      runs.push_back(writeRun(load, names, options.textRecords(), workers, buffers));
    }
    if (runs.empty()) return;
    settings = MergeSettings{mapped->workAreaSize(), options.maxRecord, mapped->largestRecord(),
                             options.textRecords()};
    mapped.reset();  // its entries give their room to the merge
  } else {
    WorkArea area(setup.workAreaSize, options);
    bool more = true;
    while (more) {
      more = area.load(reader, encoder);
      area.sort(sorter);
      if (!more && runs.empty()) return writeLoad(area.current(), output, workers, buffers);
      runs.push_back(writeRun(area.current(), names, options.textRecords(), workers, buffers));
    }
    settings = MergeSettings{area.size(), options.maxRecord, area.largestRecord(),
                             options.textRecords()};
  }
  mergeRuns(std::move(runs), names, comparator, encoder, output, settings);
}

}  // namespace sorter
