// The records of VONDRIK's card and template files, written out byte by byte by the tests.
#pragma once

#include <string>
#include <vector>

#include "support/fixed_width.h"

// A page of a card (or a template) of the given lines, each blank-padded to 80 characters, the
// page to 1600.
inline std::string pageOf(const std::vector<std::string>& lines) {
  std::string page;
  for (const std::string& line : lines) page += fit(line, 80);
  return fit(page, 1600);
}

// The 2480 bytes of one card: its page text, keywords 1.. and values 1.. as given (the rest
// blank) and the reserved bytes.
inline std::string cardBytes(const std::string& text, const std::vector<std::string>& keywords = {},
                             const std::vector<std::string>& values = {},
                             const std::string& reserved = "") {
  std::string record = fit(text, 1600);
  for (size_t k = 0; k < 10; ++k) record += fit(k < keywords.size() ? keywords[k] : "", 15);
  for (size_t k = 0; k < 10; ++k) record += fit(k < values.size() ? values[k] : "", 15);
  record += fit(reserved, 580);
  return record;
}
