#include "sorter/memory_setting.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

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

uint64_t defaultWorkArea(uint64_t physical) { return std::min(physical / 4, DEFAULT_AREA_LIMIT); }

uint64_t workAreaNeed(uint64_t inputBytes, const SortOptions& options) {
  // Room for the last read, which finds the end of the input, and a little slack.
  uint64_t reserve = options.maxRecord + ENTRY_SIZE + 64;
  if (!options.textRecords()) {
    return (inputBytes / options.maxRecord) * (options.maxRecord + ENTRY_SIZE) + reserve;
  }
  // Every text record holds at least one input byte, and costs a terminating zero
  // byte and an entry more; a last line may get a line feed.
  return (inputBytes + 1) * (2 + ENTRY_SIZE) + reserve;
}

WorkAreaChoice chooseWorkArea(const char* setting, uint64_t physical,
                              std::optional<uint64_t> inputBytes, const SortOptions& options) {
  WorkAreaChoice choice;
  choice.size = defaultWorkArea(physical);
  if (setting != nullptr) {
    std::optional<uint64_t> value = parseMemorySetting(setting);
    if (value) {
      choice.size = *value;
    } else {
      choice.settingIgnored = true;
    }
  }
  if (inputBytes) choice.size = std::min(choice.size, workAreaNeed(*inputBytes, options));
  choice.size = std::min(choice.size, LARGEST_WORK_AREA);
  return choice;
}

uint64_t physicalMemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return uint64_t{256} << 20;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

}  // namespace sorter
