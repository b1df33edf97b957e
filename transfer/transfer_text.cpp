#include "transfer/transfer_text.h"

#include <algorithm>
#include <cstdio>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "storage/file_lock.h"
#include "storage/files.h"

namespace {

constexpr long MOST_MESSAGES = 100;

std::string withoutPadding(std::string_view text) {
  size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A message quotes the file's own text: its control characters (a line break, an escape that
// the terminal would obey) are shown by their code, so that each message stays one line.
std::string visibleText(const std::string& message) {
  std::string shown;
  for (unsigned char c : message) {
    if (c >= 0x20 && c != 0x7F) {
      shown += static_cast<char>(c);
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
    shown += code;
  }
  return shown;
}

}  // namespace

void ImportProblems::keep(long line, std::string message) {
  if (static_cast<long>(messages_.size()) < MOST_MESSAGES) {
    messages_.emplace_back(line, visibleText(message));
  } else {
    ++leftOut_;
  }
}

void ImportProblems::add(long line, const std::string& what) {
  ++count_;
  keep(line, source_ + ":" + std::to_string(line) + ": " + what);
}

void ImportProblems::addForFile(const std::string& what) {
  ++count_;
  keep(0, source_ + ": " + what);
}

void ImportProblems::warn(long line, const std::string& what) {
  if (strict_) {
    add(line, what);
    return;
  }
  ++warnings_;
  keep(line, source_ + ":" + std::to_string(line) + ": warning: " + what);
}

void ImportProblems::warnOnce(long line, const std::string& what) {
  if (std::find(warnedOnce_.begin(), warnedOnce_.end(), what) != warnedOnce_.end()) return;
  warnedOnce_.push_back(what);
  warn(line, what);
}

std::string countOf(long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string importSummary(const std::string& fileName, const std::string& added, const ImportProblems& problems) {
  return fileName + ": " + added + ", " + countOf(problems.warningCount(), "warning", "warnings") + ".";
}

std::vector<std::string> ImportProblems::messages() const {
  std::vector<std::pair<long, std::string>> byLine = messages_;
  std::stable_sort(byLine.begin(), byLine.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> all;
  for (auto& [line, message] : byLine) all.push_back(std::move(message));
  if (leftOut_ > 0) all.push_back(source_ + ": " + std::to_string(leftOut_) + " more problems not shown");
  return all;
}

std::string exportedValue(std::string_view field) { return cp437ToUtf8(withoutPadding(field)); }

std::optional<std::string> importedValue(std::string_view given, int width, std::string_view where,
                                         long line, ImportProblems& problems, OverLength overLength) {
  std::string utf8(given);
  if (!isUtf8(utf8)) {
    utf8 = windows1252ToUtf8(utf8);
    problems.warnOnce(line, "text that is not UTF-8 is read as Windows-1252");
  }
  Cp437Text text = utf8ToCp437(utf8, true);
  std::string prefix = std::string(where) + ": ";
  if (!text.ok()) {
    problems.add(line, prefix + text.problem);
    return std::nullopt;
  }
  for (const std::string& replaced : text.replaced) problems.warn(line, prefix + replaced);
  std::string value = cp437Capitals(withoutPadding(text.bytes));
  if (value.size() <= static_cast<size_t>(width)) return value;
  std::string longer = prefix + "longer than " + std::to_string(width) + " characters";
  if (overLength == OverLength::Refuse) {
    problems.add(line, longer);
    return std::nullopt;
  }
  std::string cut = cutAtBlank(value, width);
  problems.warn(line, longer + "; cut to \"" + cp437ToUtf8(cut) + "\"");
  return cut;
}

std::string cutAtBlank(std::string_view text, int width) {
  size_t most = static_cast<size_t>(width);
  if (text.size() <= most) return std::string(text);
  size_t blank = text.rfind(' ', most);
  std::string cut = blank == std::string_view::npos ? "" : withoutPadding(text.substr(0, blank));
  return cut.empty() ? std::string(text.substr(0, most)) : cut;
}

std::optional<std::string> importedText(std::string_view bytes, ImportProblems& problems) {
  PlainText plain = plainTextOf(bytes);
  if (!plain.problem.empty()) {
    problems.addForFile(plain.problem);
    return std::nullopt;
  }
  return std::move(plain.text);
}

void requireWholeRecords(const RecordFile& file) {
  if (!file.hasIncompleteRecord()) return;
  throw CommandLineError(file.path() + " ends with an incomplete record: its size is not a whole number of " +
                         std::to_string(file.recordLength()) + "-byte records");
}

void appendRecordsAtomically(const std::string& path, std::string_view newRecords, int location) {
  AtomicFileWriter writer(path + ".new", path, location);
  if (fileExists(path)) writer.write(readWholeFile(path, location));
  writer.write(newRecords);
  writer.commit();
}

void lockForImport(FileLock& lock, const std::string& dataPath, std::string_view name, int location) {
  if (!lock.tryLock(dataPath, location)) throw CommandLineError(inUseMessage(name));
}
