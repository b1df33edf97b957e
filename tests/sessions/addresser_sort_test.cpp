// Scripted sessions of "SORT FILE": the arguments SORTER gets, the real SORTER's order against
// an independent stable sort, a SORTER that fails, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/process.h"
#include "sessions/addresser_session.h"

namespace {

const std::string QUESTION = "Sort by Name, City, or Zip (N/C/Z): ";

// The records in ascending byte order of columns from..to (from 1), equal keys in file order.
std::vector<std::string> stableSortOnColumns(std::vector<std::string> records, size_t from, size_t to) {
  std::stable_sort(records.begin(), records.end(), [&](const std::string& a, const std::string& b) {
    return a.compare(from - 1, to - from + 1, b, from - 1, to - from + 1) < 0;
  });
  return records;
}

std::vector<std::string> recordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  for (size_t at = 0; at + 240 <= bytes.size(); at += 240) records.push_back(bytes.substr(at, 240));
  return records;
}

std::string joined(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// Addresses whose keys tie in ways that show which columns are compared: two share their
// first 133 bytes and differ after them, two share city and ZIP and differ in the telephone,
// one is deleted (all blank).
std::vector<std::string> sortSample() {
  std::string longAddress2 = std::string(25, 'A') + "ZZZ";  // bytes 109-133, then 134-136
  std::string otherTail = std::string(25, 'A') + "BBB";
  return {
      addressBytes({"WILSON", "W CO", "1 ST", "", "OSLO, NO", "0150", "(111)111-1111"}),
      addressBytes({"ADAMS", "A CO", "2 ST", longAddress2, "BERGEN, NO", "5003", "(222)222-2222"}),
      addressBytes({"ADAMS", "A CO", "2 ST", otherTail, "BERGEN, NO", "5003", "(111)111-1111"}),
      addressBytes({}),
      addressBytes({"MILLER", "M CO", "3 ST", "", "ALTA, NO", "9510", "(333)333-3333"}),
      addressBytes({"BAKER", "B CO", "4 ST", "", "OSLO, NO", "0150", "(000)000-0000"}),
  };
}

class SortFile : public AddresserSession {};

TEST_F(SortFile, PassesTheAddressFileTheRecordLengthAndTheKeyColumn) {
  struct Case {
    std::string key;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"N", {"SORTER", "TEST.ADR", "/F240"}},
      {"c", {"SORTER", "TEST.ADR", "/F240", "/145"}},
      {"Z", {"SORTER", "TEST.ADR", "/F240", "/181"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FakeProcessRunner sorter;
    sorter.result.output = "SORTING TEST.ADR\n";
    TestConsole t(addresserStyle(), &sorter);
    useAddressFile(joined(sortSample()));
    t.terminal.type(c.key);
    EXPECT_FALSE(t.runUntilScriptEnds([&] { sortScreen(t.con, state); }));
    ASSERT_EQ(sorter.calls.size(), 1u);
    EXPECT_EQ(sorter.calls[0], c.arguments);
    // Nothing else is said; what SORTER printed stays until the menu is drawn.
    EXPECT_EQ(t.row(7), "SORTING TEST.ADR");
    EXPECT_EQ(t.terminal.beeps(), 0);
    EXPECT_TRUE(state.addressFile.isOpen());
  }
}

TEST_F(SortFile, TheRealSorterOrdersByNameCityOrZipLikeAStableSortOfTheirColumns) {
  SystemProcessRunner sorter({TOLVANE_BIN_DIR});
  struct Case {
    std::string key;
    size_t from;
  };
  for (const Case& c : {Case{"N", 1}, Case{"C", 145}, Case{"Z", 181}}) {
    SCOPED_TRACE(c.key);
    // Name: SORTER's default key, the record's first 133 bytes.
    size_t to = c.key == "N" ? 133 : 240;
    useAddressFile(joined(sortSample()));
    TestConsole t(addresserStyle(), &sorter);
    t.terminal.type(c.key);
    EXPECT_FALSE(t.runUntilScriptEnds([&] { sortScreen(t.con, state); })) << t.screenText();
    EXPECT_EQ(recordsOf(addressFile()), stableSortOnColumns(sortSample(), c.from, to));
    EXPECT_EQ(state.recordCount, 6);
    EXPECT_FALSE(fileExists("TEST.$$$"));
  }
}

TEST_F(SortFile, AFailedSortSaysSoWaitsForEnterAndLeavesTheFile) {
  FakeProcessRunner sorter;
  sorter.result = ProcessResult{true, 1, "ABORT -- Disk full\n", ""};
  useAddressFile(joined(sortSample()));
  const std::string before = addressFile();
  TestConsole t(addresserStyle(), &sorter);
  t.terminal.type("Z");
  EXPECT_TRUE(t.runUntilScriptEnds([&] { sortScreen(t.con, state); }));
  EXPECT_EQ(t.row(7), "ABORT -- Disk full");
  EXPECT_TRUE(centredAt(t, 20, "SORT FAILED.  THE FILE IS NOT SORTED."));
  EXPECT_EQ(t.textAt(24, 29, 24), "Press ENTER to continue.");
  EXPECT_EQ(t.terminal.beeps(), 1);
  EXPECT_EQ(addressFile(), before);

  TestConsole again(addresserStyle(), &sorter);
  again.terminal.type("Z").enter();
  EXPECT_FALSE(again.runUntilScriptEnds([&] { sortScreen(again.con, state); }));
  EXPECT_TRUE(state.addressFile.isOpen());
}

TEST_F(SortFile, OnlyNCAndZAreTaken) {
  FakeProcessRunner sorter;
  useAddressFile(joined(sortSample()));
  TestConsole t(addresserStyle(), &sorter);
  t.terminal.type("X").enter().fkey(2).fkey(6).fkey(1);
  EXPECT_FALSE(t.runUntilScriptEnds([&] { sortScreen(t.con, state); }));
  EXPECT_EQ(t.terminal.beeps(), 4);
  EXPECT_TRUE(sorter.calls.empty());
  TestConsole shown(addresserStyle(), &sorter);
  shown.runUntilScriptEnds([&] { sortScreen(shown.con, state); });
  EXPECT_TRUE(centredAt(shown, 2, "SORT FILE"));
  EXPECT_TRUE(centredAt(shown, 5, QUESTION));
}

}  // namespace
