#include "base/run_report.h"

#include <ostream>

#include "base/errors.h"

void RunReport::noteFailure(const RuntimeError& error) {
  std::string cause = error.detail().empty() ? "no further detail" : error.detail();
  entries_.push_back(Entry{"", "error " + std::to_string(error.errorNumber()) + " at " +
                                   std::to_string(error.location()) + ": " + cause});
  ++failures_;
}

void RunReport::noteFile(const std::string& file, const std::string& text) {
  for (Entry& entry : entries_) {
    if (!entry.file.empty() && entry.file == file) {
      entry.text = text;
      return;
    }
  }
  entries_.push_back(Entry{file, text});
}

std::vector<std::string> RunReport::lines() const {
  std::vector<std::string> result;
  for (const Entry& entry : entries_) result.push_back(entry.text);
  return result;
}

void RunReport::writeTo(std::ostream& out, std::string_view program) const {
  for (const Entry& entry : entries_) out << program << ": " << entry.text << '\n';
  out.flush();
}
