// A generated database sorted on both of its fields, shared by the search benchmark and the
// search tests: SORTED.KV1 with CODE (C, 8) and AMOUNT (N, 8), and SORTED.KV2 whose record i
// holds the number 2i in both ("K0000002" and "00000002"), so the odd numbers fall between
// records.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

inline std::string sortedCodeText(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "K%07ld", value);
  return text;
}

inline std::string sortedAmountText(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08ld", value);
  return text;
}

// Writes SORTED.KV1 and SORTED.KV2 with the given number of records into the current folder.
inline void writeSortedDatabase(long records) {
  std::ofstream layout("SORTED.KV1", std::ios::binary | std::ios::trunc);
  layout << "CODE                C8                  "
            "AMOUNT              N8                  ";
  std::ofstream data("SORTED.KV2", std::ios::binary | std::ios::trunc);
  std::string block;
  for (long i = 1; i <= records; ++i) {
    block += sortedCodeText(2 * i) + sortedAmountText(2 * i);
    if (block.size() >= (1 << 20)) {
      data << block;
      block.clear();
    }
  }
  data << block;
}
