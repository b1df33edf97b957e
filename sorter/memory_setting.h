// The size of the work area: the SORTER_MEMORY setting (bytes, or with a K, M or G
// suffix) or by default a quarter of the physical memory, at most 1 GiB; never more
// than a regular input file of known size can need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sorter/sort_options.h"

namespace sorter {

constexpr uint64_t DEFAULT_AREA_LIMIT = uint64_t{1} << 30;

// The value of a setting such as "4096", "64K", "8m" or "1G"; nothing when the text is
// not of that form or the value is zero.
std::optional<uint64_t> parseMemorySetting(const std::string& text);

// The default work area for a machine with the given physical memory.
uint64_t defaultWorkArea(uint64_t physicalMemory);

// The largest work area that an input of `inputBytes` bytes can fill.
uint64_t workAreaNeed(uint64_t inputBytes, const SortOptions& options);

struct WorkAreaChoice {
  uint64_t size = 0;
  bool settingIgnored = false;  // the setting was malformed and the default was used
};

// Chooses the work area from the setting (nullptr when unset), the machine's memory
// and, when the input is a regular file, its remaining size.
WorkAreaChoice chooseWorkArea(const char* setting, uint64_t physicalMemory,
                              std::optional<uint64_t> inputBytes, const SortOptions& options);

// The physical memory of this machine.
uint64_t physicalMemory();

}  // namespace sorter
