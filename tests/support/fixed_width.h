// The fields of the fixed-width records the tests build and compare: text left-aligned and cut
// or blank-padded to its width.
#pragma once

#include <algorithm>
#include <string>

inline std::string fit(const std::string& text, size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}
