// The size of the work area: the SORTER_MEMORY setting (bytes, or with a K, M or G
// suffix) or by default what the sort of the input needs when that fits in half of the
// memory the process may use (the physical memory, or less under a control group's
// memory limit or a limit on the address space or the data segment), else a quarter of
// that memory; never more than a regular input file of known size can need. A mapped
// input's own pages are not part of the work area: only its entries and copies are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sorter/sort_options.h"

namespace sorter {

// The value of a setting such as "4096", "64K", "8m" or "1G"; nothing when the text is
// not of that form or the value is zero.
std::optional<uint64_t> parseMemorySetting(const std::string& text);

// The default work area when the process may use `usableMemory` bytes and the sort
// needs `need` bytes (nothing when that is unknown, as for a pipe).
uint64_t defaultWorkArea(uint64_t usableMemory, std::optional<uint64_t> need);

// The largest work area that an input of `inputBytes` bytes can fill: its records and
// their entries when it is read as a stream, only the entries and the copies of
// changed records when it is mapped.
uint64_t workAreaNeed(uint64_t inputBytes, const SortOptions& options, bool mapped);

struct WorkAreaChoice {
  uint64_t size = 0;
  bool settingIgnored = false;  // the setting was malformed and the default was used
};

// Chooses the work area from the setting (nullptr when unset), the usable memory
// and, when the input is a regular file, its remaining size and whether it is mapped.
WorkAreaChoice chooseWorkArea(const char* setting, uint64_t usableMemory,
                              std::optional<uint64_t> inputBytes, bool mapped,
                              const SortOptions& options);

// The memory this process may use: the physical memory, or the lowest of the limits
// that apply to it.
uint64_t usableMemory();

// A memory limit as a control group file states it: a number of bytes, or nothing for
// "max" (no limit) and for anything unreadable.
std::optional<uint64_t> parseCgroupLimit(const std::string& text);

}  // namespace sorter
