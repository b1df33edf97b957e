#include "sorter/memory_setting.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "sorter/work_area.h"

namespace sorter {

std::optional<uint64_t> parseMemorySetting(const std::string& text) {
  uint64_t value = 0;
  size_t pos = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    if (value > (uint64_t{1} << 50)) return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == 0) return std::nullopt;
  if (pos < text.size()) {
    int shift = 0;
    switch (std::toupper(static_cast<unsigned char>(text[pos]))) {
      case 'K':
        shift = 10;
        break;
      case 'M':
        shift = 20;
        break;
      case 'G':
        shift = 30;
        break;
      default:
        return std::nullopt;
    }
    if (pos + 1 != text.size() || value > (uint64_t{1} << (62 - shift))) return std::nullopt;
    value <<= shift;
  }
  if (value == 0) return std::nullopt;
  return value;
}

uint64_t defaultWorkArea(uint64_t usable, std::optional<uint64_t> need) {
  if (need && *need <= usable / 2) return *need;
  return usable / 4;
}

uint64_t workAreaNeed(uint64_t inputBytes, const SortOptions& options, bool mapped) {
  // Room for the last read, which finds the end of the input, and a little slack.
  uint64_t reserve = options.maxRecord + RECORD_OVERHEAD + 64;
  if (!options.textRecords()) {
    uint64_t stored = mapped ? 0 : options.maxRecord;
    return (inputBytes / options.maxRecord) * (stored + RECORD_OVERHEAD) + reserve;
  }
  // Every text record holds at least one input byte; a last line may get a line feed.
  // A mapped line is copied when the text conventions change it, so the bound is the
  // same.
  return (inputBytes + 1) * (1 + RECORD_OVERHEAD) + reserve;
}

WorkAreaChoice chooseWorkArea(const char* setting, uint64_t usable,
                              std::optional<uint64_t> inputBytes, bool mapped,
                              const SortOptions& options) {
  std::optional<uint64_t> need;
  if (inputBytes) need = workAreaNeed(*inputBytes, options, mapped);
  WorkAreaChoice choice;
  choice.size = defaultWorkArea(usable, need);
  if (setting != nullptr) {
    std::optional<uint64_t> value = parseMemorySetting(setting);
    if (value) {
      choice.size = *value;
    } else {
      choice.settingIgnored = true;
    }
  }
  if (need) choice.size = std::min(choice.size, *need);
  choice.size = std::min(choice.size, LARGEST_WORK_AREA);
  return choice;
}

namespace {

uint64_t physicalMemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return uint64_t{256} << 20;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

std::optional<uint64_t> resourceLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<uint64_t>(limit.rlim_cur);
}

std::optional<uint64_t> limitInFile(const std::string& path) {
  std::ifstream file(path);
  std::string text;
  if (!file || !std::getline(file, text)) return std::nullopt;
  return parseCgroupLimit(text);
}

// The memory limit files of a control group and of every group above it.
void addGroupLimits(std::vector<std::string>& files, const std::string& mount,
                    std::string group, const std::string& fileName) {
  while (true) {
    files.push_back(mount + group + (group.empty() || group.back() != '/' ? "/" : "") + fileName);
    size_t slash = group.rfind('/');
    if (group.empty() || group == "/" || slash == std::string::npos) return;
    group = slash == 0 ? "/" : group.substr(0, slash);
  }
}

// The lowest memory limit of the control groups this process belongs to (version 2,
// or the memory controller of version 1).
std::optional<uint64_t> controlGroupLimit() {
  std::ifstream groups("/proc/self/cgroup");
  std::vector<std::string> files;
  std::string line;
  while (std::getline(groups, line)) {
    size_t first = line.find(':');
    size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    std::string controllers = line.substr(first + 1, second - first - 1);
    std::string group = line.substr(second + 1);
    if (controllers.empty()) addGroupLimits(files, "/sys/fs/cgroup", group, "memory.max");
    std::istringstream names(controllers);
    std::string name;
    while (std::getline(names, name, ',')) {
      if (name == "memory") {
        addGroupLimits(files, "/sys/fs/cgroup/memory", group, "memory.limit_in_bytes");
      }
    }
  }
  // A container often sees its own group as the root of the mount.
  files.push_back("/sys/fs/cgroup/memory.max");
  files.push_back("/sys/fs/cgroup/memory/memory.limit_in_bytes");
  std::optional<uint64_t> lowest;
  for (const std::string& file : files) {
    std::optional<uint64_t> limit = limitInFile(file);
    if (limit && (!lowest || *limit < *lowest)) lowest = limit;
  }
  return lowest;
}

}  // namespace

std::optional<uint64_t> parseCgroupLimit(const std::string& text) {
  if (text.empty() || text == "max") return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (value > (uint64_t{1} << 60)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

uint64_t usableMemory() {
  uint64_t usable = physicalMemory();
  for (std::optional<uint64_t> limit :
       {controlGroupLimit(), resourceLimit(RLIMIT_AS), resourceLimit(RLIMIT_DATA)}) {
    if (limit) usable = std::min(usable, *limit);
  }
  return usable;
}

}  // namespace sorter
