// The record comparators on the cases that decide an order, and the key encoding that
// stands in for them in most comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sorter/comparators.h"
#include "sorter/key_encoding.h"
#include "sorter/sort_options.h"

namespace sorter {
namespace {

// A text record as it is compared: its bytes, without a terminating zero byte.
std::string text(const std::string& line) { return line; }

SortOptions textOptions(std::vector<SortKey> keys) {
  SortOptions options;
  options.keyTable = std::move(keys);
  options.keyKinds = KIND_PLAIN;
  return options;
}

SortOptions fixedOptions(int length, std::vector<SortKey> keys) {
  SortOptions options;
  options.recordMode = RecordMode::Fixed;
  options.maxRecord = static_cast<uint16_t>(length);
  options.keyTable = std::move(keys);
  options.keyKinds = KIND_FIXED | KIND_PLAIN;
  return options;
}

int sign(int value) { return (value > 0) - (value < 0); }

TEST(FieldComparison, StopsAtASharedZeroByte) {
  struct Case {
    std::string a, b;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"abc", "abd", -1},
                                         {"B", "a", -1},
                                         {std::string("ab\0x", 4), std::string("ab\0y", 4), 0},
                                         {std::string("ab\0", 3), "abc", -1},
                                         {"abcdefghijklmnop", "abcdefghijklmnoq", -1},
                                         {std::string(20, 'x') + '\0' + "1",
                                          std::string(20, 'x') + '\0' + "2", 0},
                                         {"\xff", "a", 1},
                                         {"same", "same", 0}}) {
    size_t length = std::min(c.a.size(), c.b.size());
    const auto* a = reinterpret_cast<const unsigned char*>(c.a.data());
    const auto* b = reinterpret_cast<const unsigned char*>(c.b.data());
    EXPECT_EQ(sign(compareField(a, b, length)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(sign(compareField(b, a, length)), -c.expected) << c.a << " / " << c.b;
  }
}

TEST(FieldComparison, LengthLimitsTheComparison) {
  const auto* a = reinterpret_cast<const unsigned char*>("abcX");
  const auto* b = reinterpret_cast<const unsigned char*>("abcY");
  EXPECT_EQ(compareField(a, b, 3), 0);
  EXPECT_LT(compareField(a, b, 4), 0);
}

std::vector<std::string> sortedWith(const RecordComparator& comparator,
                                     std::vector<std::string> records) {
  std::stable_sort(records.begin(), records.end(), [&](const auto& x, const auto& y) {
    return comparator.compare(x, y) < 0;
  });
  return records;
}

TEST(FoldedKey, CapitalsFirstAmongWordsThatDifferOnlyInCase) {
  RecordComparator comparator(
      textOptions({SortKey{0, 134, KEY_ASCENDING | KEY_FOLD_CASE}}));
  std::vector<std::string> words{text("abc\n"), text("ABD\n"), text("ABC\n"), text("Abc\n")};
  std::vector<std::string> expected{text("ABC\n"), text("Abc\n"), text("abc\n"), text("ABD\n")};
  EXPECT_EQ(sortedWith(comparator, words), expected);

  RecordComparator descending(textOptions({SortKey{0, 134, KEY_FOLD_CASE}}));
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(sortedWith(descending, words), expected);
}

TEST(PlainKey, CapitalBBeforeSmallA) {
  RecordComparator whole(SortOptions{});
  EXPECT_LT(whole.compare(text("B\n"), text("a\n")), 0);
  RecordComparator keyed(textOptions({SortKey{0, 134, KEY_ASCENDING}}));
  EXPECT_LT(keyed.compare(text("B\n"), text("a\n")), 0);
}

TEST(WholeRecord, LineFeedTakesPartAndShorterPrefixComesFirst) {
  RecordComparator whole(SortOptions{});
  EXPECT_LT(whole.compare(text("abc\n"), text("abc d\n")), 0);
  EXPECT_LT(whole.compare(text("ab\n"), text("abc\n")), 0);
  EXPECT_EQ(whole.compare(text("abc\n"), text("abc\n")), 0);
  // A zero byte inside a line ends the comparison.
  EXPECT_EQ(whole.compare(text(std::string("ab\0x\n", 5)), text(std::string("ab\0y\n", 5))), 0);
}

TEST(TextKey, ShortRecordsComeFirstAscendingAndLastDescending) {
  const std::string shortLine = text("12345\n");          // text length 6
  const std::string lineFeedField = text("123456789\n");  // its field starts at the line feed
  const std::string longLine = text("123456789 reaching\n");
  RecordComparator ascending(textOptions({SortKey{9, 125, KEY_ASCENDING}}));
  EXPECT_LT(ascending.compare(shortLine, lineFeedField), 0);
  EXPECT_LT(ascending.compare(shortLine, longLine), 0);
  EXPECT_LT(ascending.compare(lineFeedField, longLine), 0);
  EXPECT_EQ(ascending.compare(shortLine, text("1\n")), 0);  // both short: a tie

  RecordComparator descending(textOptions({SortKey{9, 125, 0}}));
  EXPECT_GT(descending.compare(shortLine, lineFeedField), 0);
  EXPECT_GT(descending.compare(shortLine, longLine), 0);
  EXPECT_GT(descending.compare(lineFeedField, longLine), 0);
}

TEST(TextKey, LaterKeysDecideTies) {
  RecordComparator comparator(
      textOptions({SortKey{0, 1, KEY_ASCENDING}, SortKey{2, 3, 0}}));
  EXPECT_GT(comparator.compare(text("a-aaa\n"), text("a-bbb\n")), 0);
  EXPECT_LT(comparator.compare(text("a-zzz\n"), text("b-aaa\n")), 0);
}

TEST(FixedKey, ZeroBytesCompareEqualFromThatByteOn) {
  RecordComparator comparator(fixedOptions(8, {SortKey{2, 6, KEY_ASCENDING}}));
  std::string a("xxAB\0Q\r\n", 8);
  std::string b("yyAB\0Z\0\0", 8);
  EXPECT_EQ(comparator.compare(a, b), 0);
  std::string c("zzAB\x01" "AAA", 8);
  EXPECT_LT(comparator.compare(a, c), 0);
  // There is no short-record rule: a zero byte is just the smallest value.
  std::string d("zz\0\0\0\0\0\0", 8);
  EXPECT_LT(comparator.compare(d, a), 0);
}

TEST(FixedKey, DescendingAndFoldedKeysInTableOrder) {
  RecordComparator comparator(fixedOptions(
      6, {SortKey{0, 2, KEY_FOLD_CASE | KEY_ASCENDING}, SortKey{2, 4, 0}}));
  std::vector<std::string> records{"ab0001", "AB0002", "Ab0003", "ab0009", "AC0000"};
  std::vector<std::string> expected{"AB0002", "Ab0003", "ab0009", "ab0001", "AC0000"};
  EXPECT_EQ(sortedWith(comparator, records), expected);
}

// Random records over a small alphabet with zero bytes, capitals and small letters,
// so that ties, case differences and zero stops are common.
std::string randomRecord(std::mt19937& random, size_t minLength, size_t maxLength) {
  static const char ALPHABET[] = {'\0', 'a', 'A', 'b', 'B', '\n', 'z', '\xe9'};
  size_t length = std::uniform_int_distribution<size_t>(minLength, maxLength)(random);
  std::string record;
  for (size_t i = 0; i < length; ++i) record += ALPHABET[random() % sizeof(ALPHABET)];
  return record;
}

// The key as one string of bytes, read chunk by chunk until it ends.
std::string wholeKey(const KeyEncoder& encoder, const std::string& record) {
  std::string key;
  bool ended = false;
  for (size_t depth = 0; !ended; ++depth) {
    uint64_t chunk = encoder.chunk(viewOf(record), depth, ended);
    for (int byte = 7; byte >= 0; --byte) key += static_cast<char>((chunk >> (8 * byte)) & 0xFF);
  }
  return key;
}

TEST(KeyEncoding, OrdersRecordsAsTheComparatorDoes) {
  std::mt19937 random(7);
  std::vector<SortOptions> settings{
      SortOptions{},
      textOptions({SortKey{3, 5, KEY_ASCENDING}}),
      textOptions({SortKey{2, 20, KEY_FOLD_CASE}}),
      textOptions({SortKey{0, 3, 0}, SortKey{4, 9, KEY_ASCENDING}}),
      textOptions({SortKey{1, 2, KEY_FOLD_CASE | KEY_ASCENDING}, SortKey{0, 30, 0}}),
      fixedOptions(16, {SortKey{1, 3, KEY_ASCENDING}}),
      fixedOptions(16, {SortKey{5, 11, KEY_FOLD_CASE | KEY_ASCENDING}}),
      fixedOptions(16, {SortKey{0, 16, 0}}),
      fixedOptions(16, {SortKey{2, 14, KEY_ASCENDING}, SortKey{0, 4, KEY_FOLD_CASE}}),
  };
  for (const SortOptions& options : settings) {
    RecordComparator comparator(options);
    KeyEncoder encoder(options);
    bool fixed = options.recordMode == RecordMode::Fixed;
    for (int i = 0; i < 3000; ++i) {
      std::string a = fixed ? randomRecord(random, 16, 16) : randomRecord(random, 0, 14);
      std::string b = fixed ? randomRecord(random, 16, 16) : randomRecord(random, 0, 14);
      // Often the two share their start.
      size_t common = random() % (std::min(a.size(), b.size()) + 1);
      if (i % 3 != 0) b = a.substr(0, common) + b.substr(common);
      int order = sign(comparator.compare(a, b));
      std::string keyA = wholeKey(encoder, a);
      std::string keyB = wholeKey(encoder, b);
      ASSERT_EQ(sign(keyA.compare(keyB)), order) << i;
      // The first chunk alone never contradicts the comparator.
      uint64_t chunkA = encoder.chunk(viewOf(a), 0);
      uint64_t chunkB = encoder.chunk(viewOf(b), 0);
      if (chunkA != chunkB) {
        ASSERT_EQ(order, chunkA < chunkB ? -1 : 1) << i;
      }
      // The shared start of the two keys is where they first differ.
      size_t shared = encoder.sharedBytes(viewOf(a), viewOf(b), KeyEncoder::EQUAL - 1);
      if (order == 0) {
        ASSERT_EQ(shared, KeyEncoder::EQUAL) << i;
      } else {
        size_t difference = 0;
        while (keyA[difference] == keyB[difference]) ++difference;
        ASSERT_EQ(shared, difference) << i;
      }
    }
  }
}

}  // namespace
}  // namespace sorter
