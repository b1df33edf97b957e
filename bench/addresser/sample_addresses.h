// The address files of the addresser's benchmarks: record i has its own name, company and
// telephone; the cities repeat.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "addresser/address_record.h"

inline std::string sampleRecord(long i) {
  char phone[24];
  std::snprintf(phone, sizeof phone, "(%03ld)%03ld-%04ld", 200 + i / 10000000 % 800,
                i / 10000 % 1000, i % 10000);
  std::string n = std::to_string(i);
  return newAddressRecord({"PERSON " + n, "COMPANY " + n, n + " MAIN STREET", "",
                           "CITY " + std::to_string(i % 977) + ", ST", "12345", phone});
}

inline void writeAddresses(const std::string& path, long records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block;
  for (long i = 1; i <= records; ++i) {
    block += sampleRecord(i);
    if (block.size() >= (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}
