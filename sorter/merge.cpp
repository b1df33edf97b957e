#include "sorter/merge.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "sorter/sort_abort.h"
#include "sorter/work_files.h"

namespace sorter {

namespace {

const char* const MSG_MEMORY =
    "Insufficient memory for merge buffers -- work area too small for two records";
const char* const MSG_HANDLES = "Insufficient file handles for merge";
const char* const MSG_ALLOCATION = "Merge buffer allocation error\n";
constexpr size_t LARGEST_BUFFER = size_t{1} << 20;

bool outOfHandles(int error) { return error == EMFILE || error == ENFILE; }

// One input of a pass: its run and the record it offers now, if it has not ended.
struct MergeInput {
  RunReader reader;
  RecordView record;
  uint64_t prefix = 0;
  bool live = false;
};

// Merges the inputs through a tree of losers: each inner node keeps the input that lost the
// match played there, and the root the input whose record is written next; after a write
// only the matches on that input's way to the root are played again, about log2(inputs)
// comparisons a record.
class Merger {
 public:
  Merger(std::vector<MergeInput>& inputs, const RecordComparator& comparator,
         const KeyEncoder& encoder)
      : inputs_(inputs), comparator_(comparator), encoder_(encoder) {}

  void run(RecordWriter& output) {
    size_t count = inputs_.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) inputs_[i].live = advance(i);
    losers_.assign(count, 0);
    size_t winner = playSubtree(1);
    while (inputs_[winner].live) {
      const RecordView& record = inputs_[winner].record;
      output.write(std::string_view(record.data, record.size));
      inputs_[winner].live = advance(winner);
      winner = replay(winner);
    }
  }

 private:
  bool advance(size_t i) {
    MergeInput& input = inputs_[i];
    std::string_view bytes;
    if (!input.reader.next(bytes)) return false;
    input.record = viewOf(bytes);
    input.prefix = encoder_.chunk(input.record, 0);
    return true;
  }

  // True when input i offers the record to write first; on a tie the earlier run wins. An
  // input that has ended comes after every other.
  bool before(size_t i, size_t j) const {
    const MergeInput& a = inputs_[i];
    const MergeInput& b = inputs_[j];
    if (!a.live || !b.live) return a.live || (!b.live && i < j);
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    int result = comparator_.compare(a.record, b.record);
    if (result != 0) return result < 0;
    return i < j;
  }

  // The nodes are numbered from 1, the children of node n are 2n and 2n + 1, and input i is
  // the leaf inputs + i. Plays the matches below `node` and returns their winner.
  size_t playSubtree(size_t node) {
    size_t count = inputs_.size();
    if (node >= count) return node - count;
    size_t left = playSubtree(2 * node);
    size_t right = playSubtree(2 * node + 1);
    bool leftWins = before(left, right);
    losers_[node] = leftWins ? right : left;
    return leftWins ? left : right;
  }

  // Plays the matches from input i's leaf to the root again; returns the new winner.
  size_t replay(size_t i) {
    size_t winner = i;
    for (size_t node = (i + inputs_.size()) / 2; node >= 1; node /= 2) {
      if (before(losers_[node], winner)) std::swap(losers_[node], winner);
    }
    return winner;
  }

  std::vector<MergeInput>& inputs_;
  const RecordComparator& comparator_;
  const KeyEncoder& encoder_;
  std::vector<size_t> losers_;  // losers_[n] for the inner nodes 1 .. inputs - 1
};

class MergePhase {
 public:
  MergePhase(std::vector<std::string> runs, RunFileNames& names,
             const RecordComparator& comparator, const KeyEncoder& encoder,
             RecordWriter& output, const MergeSettings& settings)
      : runs_(std::move(runs)),
        names_(names),
        comparator_(comparator),
        encoder_(encoder),
        output_(output),
        settings_(settings) {}

  void run() {
    // The work area gives each input of a pass a record slot and an entry; the output
    // of a pass needs none.
    size_t memoryWidth = settings_.workAreaSize / (settings_.maxRecord + 8);
    if (memoryWidth < 2) abortSort(MSG_MEMORY);
    size_t files = filesLeftToOpen();
    size_t cursor = 0;
    while (true) {
      // The final pass writes to the output stream, which is open already; an
      // intermediate pass needs one file more for its new run.
      MergeWidth width{std::min(memoryWidth, files),
                       std::min(memoryWidth, files > 0 ? files - 1 : 0)};
      if (width.final < 2 || (runs_.size() > width.final && width.pass < 2)) {
        abortSort(MSG_HANDLES);
      }
      PassPlan plan = planPass(runs_.size(), width, cursor < runs_.size() ? cursor : 0);
      if (runPass(plan, files)) {
        if (plan.final) return;
        cursor = plan.first + 1;
      }
    }
  }

 private:
  // Runs one pass; false when fewer files could be opened than planned, in which case
  // `files` has been lowered to the number that could be open for a new plan.
  bool runPass(const PassPlan& plan, size_t& files) {
    size_t bufferSize = bufferSizeFor(plan.count + (plan.final ? 0 : 1));
    std::vector<MergeInput> inputs;
    try {
      inputs.reserve(plan.count);
      for (size_t i = 0; i < plan.count; ++i) {
        int fd = ::open(runs_[plan.first + i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && outOfHandles(errno)) {
          files = i;
          return false;
        }
        if (fd < 0) abortSort(MSG_READ_MERGE);
        inputs.push_back(MergeInput{RunReader(fd, bufferSize, fixedLength()), {}, 0});
      }
    } catch (const std::bad_alloc&) {
      abortSort(MSG_ALLOCATION);
    }
    if (plan.final) {
      Merger(inputs, comparator_, encoder_).run(output_);
      removeRuns(plan);
      return true;
    }
    std::string name;
    int fd = names_.create(name);
    if (fd < 0 && outOfHandles(errno)) {
      files = plan.count;
      return false;
    }
    if (fd < 0) abortSort(MSG_CREATE_MERGE);
    RunWriter writer(fd, bufferSize, settings_.textRecords);
    Merger(inputs, comparator_, encoder_).run(writer);
    writer.close();
    inputs.clear();
    removeRuns(plan);
    runs_.insert(runs_.begin() + plan.first, name);
    return true;
  }

  size_t bufferSizeFor(size_t files) const {
    size_t share = settings_.workAreaSize / files;
    return std::max(std::min(share, LARGEST_BUFFER), settings_.largestRecord + 3);
  }

  size_t fixedLength() const { return settings_.textRecords ? 0 : settings_.maxRecord; }

  void removeRuns(const PassPlan& plan) {
    auto first = runs_.begin() + plan.first;
    for (auto run = first; run != first + plan.count; ++run) removeRunFile(*run);
    runs_.erase(first, first + plan.count);
  }

  std::vector<std::string> runs_;
  RunFileNames& names_;
  const RecordComparator& comparator_;
  const KeyEncoder& encoder_;
  RecordWriter& output_;
  const MergeSettings& settings_;
};

}  // namespace

PassPlan planPass(size_t runs, const MergeWidth& width, size_t cursor) {
  if (runs <= width.final) return PassPlan{true, 0, runs};
  size_t count = std::min(width.pass, runs + 1 - width.final);
  return PassPlan{false, std::min(cursor, runs - count), count};
}

size_t filesLeftToOpen() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 16;
  size_t allowed = limit.rlim_cur == RLIM_INFINITY ? size_t{1} << 20 : limit.rlim_cur;
  size_t open = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (dirent* entry = readdir(folder)) {
      if (entry->d_name[0] != '.') ++open;
    }
    closedir(folder);
    open = open > 0 ? open - 1 : 0;  // the listing's own descriptor
  } else {
    open = 8;
  }
  return allowed > open ? allowed - open : 0;
}

void mergeRuns(std::vector<std::string> runs, RunFileNames& names,
               const RecordComparator& comparator, const KeyEncoder& encoder,
               RecordWriter& output, const MergeSettings& settings) {
  MergePhase(std::move(runs), names, comparator, encoder, output, settings).run();
}

}  // namespace sorter
