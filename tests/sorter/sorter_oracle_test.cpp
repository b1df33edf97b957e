// Random inputs in every record mode with random keys, sorted by SORTER with and
// without run files, against a reference: GNU sort where it can express the keys, and
// otherwise a plain stable sort written here from the rules of the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sorter_support.h"

namespace sorter_test {
namespace {

// A key as given on the command line, and as the rules turn it into bytes.
struct KeyArgument {
  int column = 0;
  int length = 0;  // 0: no ":" part
  bool descending = false;
  bool fold = false;

  std::string text() const {
    std::string arg = "/";
    if (fold) arg += "L";
    if (descending) arg += "-";
    arg += std::to_string(column);
    if (length > 0) arg += ":" + std::to_string(length);
    return arg;
  }
};

struct ReferenceKey {
  size_t start, length;
  bool ascending, fold;
};

std::vector<ReferenceKey> referenceKeys(const std::vector<KeyArgument>& keys, int maxRecord,
                                        bool reverse) {
  std::vector<ReferenceKey> result;
  for (const KeyArgument& key : keys) {
    int start = (key.column > 0 && key.column < maxRecord) ? key.column - 1 : 0;
    int length = (key.length > 0 && key.length < maxRecord - start) ? key.length : maxRecord - start;
    result.push_back({size_t(start), size_t(length), key.descending == reverse, key.fold});
  }
  if (result.empty()) result.push_back({0, 133, !reverse, false});
  return result;
}

unsigned char byteAt(const std::string& record, size_t i) {
  return i < record.size() ? static_cast<unsigned char>(record[i]) : 0;
}

unsigned char folded(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

int fieldOrder(const std::string& a, const std::string& b, const ReferenceKey& key, bool fold) {
  for (size_t i = key.start; i < key.start + key.length; ++i) {
    unsigned char x = byteAt(a, i);
    unsigned char y = byteAt(b, i);
    if (fold) {
      x = folded(x);
      y = folded(y);
    }
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

// The order of two records under the keys; text records are short for a key whose
// start lies beyond their text.
int keyOrder(const std::string& a, const std::string& b, const std::vector<ReferenceKey>& keys,
             bool text) {
  for (const ReferenceKey& key : keys) {
    int order = 0;
    bool shortA = text && a.size() < key.start;
    bool shortB = text && b.size() < key.start;
    if (shortA || shortB) {
      order = shortA == shortB ? 0 : (shortA ? -1 : 1);
    } else {
      order = fieldOrder(a, b, key, key.fold);
      if (order == 0 && key.fold) order = fieldOrder(a, b, key, false);
    }
    if (order != 0) return key.ascending ? order : -order;
  }
  return 0;
}

int wholeOrder(const std::string& a, const std::string& b) {
  return fieldOrder(a, b, ReferenceKey{0, std::max(a.size(), b.size()) + 1, true, false}, false);
}

std::vector<std::string> referenceSort(std::vector<std::string> records,
                                       const std::vector<KeyArgument>& keys, int maxRecord,
                                       bool reverse, bool text) {
  bool whole = text && keys.empty() && !reverse;
  std::vector<ReferenceKey> table = referenceKeys(keys, maxRecord, reverse);
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    return (whole ? wholeOrder(a, b) : keyOrder(a, b, table, text)) < 0;
  });
  return records;
}

std::string joined(const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& record : records) all += record;
  return all;
}

std::string randomText(std::mt19937& random, size_t length, const std::string& alphabet) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

std::vector<KeyArgument> randomKeys(std::mt19937& random, int maxColumn, int maxLength) {
  std::vector<KeyArgument> keys(random() % 4);
  for (KeyArgument& key : keys) {
    key.column = 1 + random() % maxColumn;
    key.length = random() % 2 ? 1 + random() % maxLength : 0;
    key.descending = random() % 3 == 0;
    key.fold = random() % 3 == 0;
  }
  return keys;
}

class OracleTest : public SorterTest {
 protected:
  // Sorts with the default work area and with one so small that the sort goes
  // through several merge passes; both must give `expected`.
  void expectSorted(const std::vector<std::string>& arguments, const std::string& input,
                    const std::string& expected, const std::string& tinyMemory) {
    for (const std::string& memory : {std::string(), tinyMemory}) {
      SorterRun job{arguments, input};
      if (!memory.empty()) job.environment = {{"SORTER_MEMORY", memory}};
      SorterResult result = run(job);
      ASSERT_EQ(result.status, 0) << messagesOf(result);
      std::string label;
      for (const std::string& argument : arguments) label += argument + " ";
      ASSERT_TRUE(result.output == expected) << label << "memory " << memory;
      ASSERT_TRUE(filesHere().empty());
    }
  }
};

TEST_F(OracleTest, FixedRecordsAgainstAStableSortOnKeyBytes) {
  std::mt19937 random(1234);
  const std::string alphabet("\0aAbBc\r\n\x1az", 10);
  for (int round = 0; round < 25; ++round) {
    int length = 4 + random() % 37;
    std::vector<KeyArgument> keys = randomKeys(random, length + 2, length);
    bool reverse = random() % 4 == 0;
    std::vector<std::string> records(random() % 400);
    for (std::string& record : records) record = randomText(random, length, alphabet);
    std::vector<std::string> arguments{"/F" + std::to_string(length)};
    for (const KeyArgument& key : keys) arguments.push_back(key.text());
    if (reverse) arguments.push_back("/R");
    std::string expected = joined(referenceSort(records, keys, length, reverse, false));
    expectSorted(arguments, joined(records), expected, std::to_string(length * 12 + 200));
  }
}

// Lines of printable characters that reach every key column, so that GNU sort and the
// short-record rule agree.
TEST_F(OracleTest, LinesAgainstGnuSort) {
  std::mt19937 random(99);
  const std::string alphabet = "abcABC xyz019-.";
  for (int round = 0; round < 25; ++round) {
    std::vector<KeyArgument> keys = randomKeys(random, 12, 15);
    bool reverse = random() % 4 == 0;
    int reach = 0;
    for (const KeyArgument& key : keys) reach = std::max(reach, key.column - 1);
    std::string input;
    for (int i = random() % 300; i > 0; --i) {
      input += randomText(random, reach + random() % 20, alphabet) + "\n";
    }
    std::vector<std::string> arguments;
    std::vector<std::string> gnu{"-s", "-t", "\x01"};
    for (const KeyArgument& key : keys) {
      arguments.push_back(key.text());
      std::string field = "-k1." + std::to_string(key.column);
      if (key.length > 0) field += ",1." + std::to_string(key.column + key.length - 1);
      std::string order = key.descending != reverse ? "r" : "";
      if (key.fold) gnu.push_back(field + (key.length > 0 ? "" : ",1") + "f" + order);
      gnu.push_back(field + (key.length > 0 || !key.fold ? "" : ",1") + order);
    }
    if (reverse) arguments.push_back("/R");
    if (keys.empty() && reverse) gnu.push_back("-k1.1,1.133r");
    SorterRun reference{gnu, input};
    reference.program = "/usr/bin/sort";
    SorterResult sorted = run(reference);
    ASSERT_EQ(sorted.status, 0) << sorted.errors;
    expectSorted(arguments, input, dosText(sorted.output), "800");
  }
}

TEST_F(OracleTest, LinesOfAnyLengthAgainstTheShortRecordRule) {
  std::mt19937 random(5);
  const std::string alphabet = "aAbB \t~";
  for (int round = 0; round < 15; ++round) {
    std::vector<KeyArgument> keys = randomKeys(random, 15, 10);
    bool reverse = random() % 4 == 0;
    std::vector<std::string> lines(random() % 300);
    for (std::string& line : lines) line = randomText(random, random() % 18, alphabet) + "\n";
    std::vector<std::string> arguments;
    for (const KeyArgument& key : keys) arguments.push_back(key.text());
    if (reverse) arguments.push_back("/R");
    std::string expected = dosText(joined(referenceSort(lines, keys, 134, reverse, true)));
    expectSorted(arguments, joined(lines), expected, "700");
  }
}

TEST_F(OracleTest, TerminatedRecordsAgainstTheSameRules) {
  std::mt19937 random(77);
  const std::string alphabet = "abAB*";
  for (int round = 0; round < 15; ++round) {
    bool emptyLineEnds = random() % 2;
    std::vector<KeyArgument> keys = randomKeys(random, 10, 8);
    std::vector<std::string> records(random() % 150);
    for (std::string& record : records) {
      int lines = 1 + random() % 3;
      for (int i = 0; i < lines; ++i) {
        std::string line = randomText(random, 1 + random() % 6, "abAB");
        record += line + "\n";
      }
      record += emptyLineEnds ? "\n" : randomText(random, random() % 3, alphabet) + "*\n";
    }
    std::vector<std::string> arguments{emptyLineEnds ? "/T" : "/T*"};
    for (const KeyArgument& key : keys) arguments.push_back(key.text());
    std::string expected = dosText(joined(referenceSort(records, keys, 134, false, true)));
    expectSorted(arguments, joined(records), expected, "900");
  }
}

}  // namespace
}  // namespace sorter_test
