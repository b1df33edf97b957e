// searchText and searchNumeric on generated sorted data files: every record is found, misses
// are reported, and no search reads more than a logarithmic number of records.
#include "filecab/record_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bench/filecab/sorted_database.h"
#include "sessions/records_test_support.h"

namespace {

void openDatabase(FileCabState& state, const std::string& name) {
  state.currentDatabase = name;
  openLayout(state);
  openData(state);
}

// The most records a search may read: record 1, then one halving step for every doubling of
// the range 0..recordCount.
int readLimit(long records) {
  return 2 + static_cast<int>(std::floor(std::log2(static_cast<double>(records) + 1)));
}

class RecordSearch : public ::testing::Test {
 protected:
  // A reader that counts the records the search reads and reads them as the screens do.
  RecordReader countingReader() {
    return [this](FileCabState& s, long n) {
      ++reads;
      readRecord(s, n);
    };
  }

  void expectFound(SearchResult result, long record) {
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.record, record);
    // The record found is the one in the buffer.
    EXPECT_EQ(fieldText(state, 1), sortedCodeText(2 * record));
  }

  TestDir dir;
  FileCabState state;
  int reads = 0;
};

}  // namespace

TEST_F(RecordSearch, EveryRecordIsFoundAndMissesAreNotFound) {
  for (long records : {1L, 2L, 3L, 4L, 5L, 8L, 100L, 1023L, 1024L}) {
    SCOPED_TRACE("records " + std::to_string(records));
    writeSortedDatabase(records);
    openDatabase(state, "SORTED");
    int mostReads = 0;
    for (long value = 0; value <= 2 * records + 1; ++value) {
      bool present = value % 2 == 0 && value > 0;
      reads = 0;
      SearchResult byText = searchText(state, 1, sortedCodeText(value), countingReader());
      mostReads = std::max(mostReads, reads);
      reads = 0;
      SearchResult byNumber = searchNumeric(state, 2, std::to_string(value), countingReader());
      mostReads = std::max(mostReads, reads);
      if (present) {
        expectFound(byNumber, value / 2);
        expectFound(byText, value / 2);
      } else {
        EXPECT_FALSE(byText.found) << value;
        EXPECT_FALSE(byNumber.found) << value;
        EXPECT_EQ(byText.record, 0);
      }
    }
    EXPECT_LE(mostReads, readLimit(records));
    state.closeAllFiles();
  }
}

TEST_F(RecordSearch, ALargeFileIsReadOnlyLogarithmically) {
  const long records = 200000;
  writeSortedDatabase(records);
  openDatabase(state, "SORTED");
  for (long record : {1L, 2L, 777L, 100000L, 199999L, 200000L}) {
    SCOPED_TRACE(record);
    reads = 0;
    expectFound(searchText(state, 1, sortedCodeText(2 * record), countingReader()), record);
    EXPECT_LE(reads, readLimit(records));
    reads = 0;
    expectFound(searchNumeric(state, 2, std::to_string(2 * record), countingReader()), record);
    EXPECT_LE(reads, readLimit(records));
  }
  reads = 0;
  EXPECT_FALSE(searchNumeric(state, 2, "3", countingReader()).found);
  EXPECT_LE(reads, readLimit(records));
  EXPECT_GT(reads, 10);
}

TEST_F(RecordSearch, AnEmptyFileHasNoRecordOneToMatch) {
  writeSortedDatabase(0);
  openDatabase(state, "SORTED");
  // A record beyond the end would read as zero bytes, whose value is 0.
  EXPECT_FALSE(searchNumeric(state, 2, "0", countingReader()).found);
  EXPECT_FALSE(searchText(state, 1, "", countingReader()).found);
  EXPECT_EQ(reads, 0);
}

TEST_F(RecordSearch, TextIsPaddedAndComparedAsUnsignedBytes) {
  writeFileBytes("NAMES.KV1", layoutRecord("NAME", "C", "6"));
  // Sorted by bytes: the code 130 of an accented letter comes after every ASCII character.
  writeFileBytes("NAMES.KV2", fit("ANN", 6) + fit("ANNA", 6) + fit("BERT", 6) + fit("ZOE", 6) +
                                  fit("\x82LISE", 6));
  openDatabase(state, "NAMES");
  EXPECT_EQ(searchText(state, 1, "ANN").record, 1);
  EXPECT_EQ(searchText(state, 1, "ANNA").record, 2);
  EXPECT_EQ(searchText(state, 1, "\x82LISE").record, 5);
  EXPECT_EQ(searchText(state, 1, "ZOE").record, 4);
  EXPECT_FALSE(searchText(state, 1, "AN").found);
  EXPECT_FALSE(searchText(state, 1, "BERTA").found);
}

TEST_F(RecordSearch, NumbersCompareByValueNotByText) {
  writeFileBytes("FIGURES.KV1", layoutRecord("FIGURE", "N", "8"));
  writeFileBytes("FIGURES.KV2", fit("-2.5", 8) + fit("0", 8) + fit("007", 8) + fit("12.50", 8) +
                                    fit("", 8).replace(0, 3, "1E3"));
  openDatabase(state, "FIGURES");
  EXPECT_EQ(searchNumeric(state, 1, "-2.50").record, 1);
  EXPECT_EQ(searchNumeric(state, 1, "7").record, 3);
  EXPECT_EQ(searchNumeric(state, 1, "12.5").record, 4);
  EXPECT_EQ(searchNumeric(state, 1, "1000").record, 5);
  EXPECT_FALSE(searchNumeric(state, 1, "12.49").found);
}
