// TOLVFILE --export and --import on the layout and data files, byte for byte.
#include <gtest/gtest.h>

#include "filecab/database_transfer.h"
#include "sessions/records_test_support.h"
#include "storage/file_lock.h"
#include "support/disk_space.h"
#include "support/harness.h"

namespace {

// STAFF with a code page 437 heading: NAME (C 10), AMOUNT (N 6), HIRED (D 10), CAFÉ (C 4).
const std::string LAYOUT = STAFF_LAYOUT + layoutRecord("CAF\x90", "C", "4 ");
std::string record(const std::string& name, const std::string& amount, const std::string& hired,
                   const std::string& cafe = "") {
  return staffRecord(name, amount, hired) + fit(cafe, 4);
}
const std::string DELETED = std::string(30, 'z');

std::string exportOf(const std::string& database) {
  FileCabState state;
  state.currentDatabase = database;
  return exportDatabaseCsv(state);
}

std::vector<std::string> importInto(const std::string& database, const std::string& csv) {
  FileCabState state;
  state.currentDatabase = database;
  ImportProblems problems("in.csv");
  importDatabaseCsv(state, csv, problems);
  return problems.messages();
}

TEST(DatabaseTransfer, ExportThenImportIntoAnEmptyCopyGivesTheSameDataFile) {
  TestDir dir;
  const std::string kept = record("SMITH, J.", "-3", "12-31-1990", "\xC9\xCD") +  // box corner and line
                           record("  LEAD", "007", "01-02-2000") +
                           record("SAY \"HI\"", "12.50", "02-29-2000", "\x90") +
                           record("", "", "");
  writeFileBytes("STAFF.KV1", LAYOUT);
  writeFileBytes("STAFF.KV2", kept.substr(0, 60) + DELETED + kept.substr(60));

  std::string csv = exportOf("STAFF");
  EXPECT_EQ(csv,
            "NAME,AMOUNT,HIRED,CAF\xC3\x89\r\n"
            "\"SMITH, J.\",-3,12-31-1990,\xE2\x95\x94\xE2\x95\x90\r\n"
            "  LEAD,007,01-02-2000,\r\n"
            "\"SAY \"\"HI\"\"\",12.50,02-29-2000,\xC3\x89\r\n"
            ",,,\r\n");

  writeFileBytes("COPY.KV1", LAYOUT);
  EXPECT_EQ(importInto("COPY", csv), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("COPY.KV2"), kept);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"COPY.KV1", "COPY.KV2", "STAFF.KV1", "STAFF.KV2"}));
}

TEST(DatabaseTransfer, ImportAppendsRowsAsTheScreensWouldStoreThem) {
  TestDir dir;
  const std::string existing = record("OLD", "1", "05-06-1980");
  writeFileBytes("STAFF.KV1", LAYOUT);
  writeFileBytes("STAFF.KV2", existing);
  // Columns in another order, headings in any case, HIRED and the fourth field left out; an
  // ISO date, lower case letters, blanks around numbers, CR LF, blank lines and a BOM.
  std::string csv =
      "\xEF\xBB\xBF" "amount , Name\r\n"
      "\r\n"
      "  42,new one\r\n"
      "-7.5,\"o'brien, p\"\r\n";
  EXPECT_EQ(importInto("STAFF", csv), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("STAFF.KV2"), existing + record("NEW ONE", "42", "") + record("O'BRIEN, P", "-7.5", ""));

  EXPECT_EQ(importInto("STAFF", "HIRED,NAME\n1999-03-04,X\n"), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("STAFF.KV2").substr(90), record("X", "", "03-04-1999"));
}

TEST(DatabaseTransfer, ImportWithAnyErrorWritesNothingAndSaysWhereItIs) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"value longer than its field", "NAME\nTOOLONGNAME1\n",
       {"in.csv:2: column \"NAME\": longer than 10 characters"}},
      {"number that is not a number", "AMOUNT\n12\n\"1,5\"\nabc\n+\n",
       {"in.csv:3: column \"AMOUNT\": \"1,5\" is not a number (a sign or a letter, then digits, \"-\", \".\" and \"/\")",
        "in.csv:4: column \"AMOUNT\": \"abc\" is not a number (a sign or a letter, then digits, \"-\", \".\" and \"/\")",
        "in.csv:5: column \"AMOUNT\": \"+\" is not a number (a sign or a letter, then digits, \"-\", \".\" and \"/\")"}},
      {"dates that are not dates", "HIRED\n02-29-2001\n13-01-2000\n12/31/1990\n2000-1-1\n02-29-2000\n",
       {"in.csv:4: column \"HIRED\": \"12/31/1990\" is not a date (MM-DD-YYYY or YYYY-MM-DD)",
        "in.csv:5: column \"HIRED\": \"2000-1-1\" is not a date (MM-DD-YYYY or YYYY-MM-DD)"}},
      {"character outside code page 437", "NAME\nOK\n\"two\nlines\"\n5 \xCE\xBB\n",
       {"in.csv:3: column \"NAME\": line break U+000A has no code page 437 form",
        "in.csv:5: column \"NAME\": \"\xCE\xBB\" (U+03BB) has no code page 437 form"}},
      {"malformed line after good ones", "NAME,AMOUNT\nA,1\nB,\"2\nC,3\n",
       {"in.csv:3: quoted field is not closed"}},
      {"wrong number of values", "NAME,AMOUNT\nA\nB,1,2\n",
       {"in.csv:2: 1 values where the header has 2", "in.csv:3: 3 values where the header has 2"}},
      {"unknown and repeated columns", "NAME,SALARY,name\nA,1,B\n",
       {"in.csv:1: unknown column \"SALARY\"",
        "in.csv:1: column \"name\" appears more often than the file has it",
        "in.csv:1: the columns can be \"NAME\", \"AMOUNT\", \"HIRED\", \"CAF\xC3\x89\""}},
      {"no header", "\n\n", {"in.csv: no header row naming the fields"}},
  };
  for (const Case& c : cases) {
    TestDir dir;
    const std::string existing = record("OLD", "1", "05-06-1980");
    writeFileBytes("STAFF.KV1", LAYOUT);
    writeFileBytes("STAFF.KV2", existing);
    EXPECT_EQ(importInto("STAFF", c.csv), c.messages) << c.what;
    EXPECT_EQ(readFileBytes("STAFF.KV2"), existing) << c.what;
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"STAFF.KV1", "STAFF.KV2"})) << c.what;
  }
}

TEST(DatabaseTransfer, TheSeparatorIsTheOneTheHeaderShowsOrTheOneGiven) {
  TestDir dir;
  writeFileBytes("STAFF.KV1", LAYOUT);
  writeFileBytes("STAFF.KV2", "");
  EXPECT_EQ(importInto("STAFF", "NAME;AMOUNT;HIRED\nA;1;2000-01-02\n"), std::vector<std::string>{});
  EXPECT_EQ(importInto("STAFF", "NAME\tAMOUNT\nB\t2\n"), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("STAFF.KV2"), record("A", "1", "01-02-2000") + record("B", "2", ""));
  ImportProblems problems("in.csv");
  FileCabState state;
  state.currentDatabase = "STAFF";
  importDatabaseCsv(state, "NAME;AMOUNT\nC;3\n", problems, ',');
  EXPECT_EQ(problems.messages(),
            (std::vector<std::string>{"in.csv:1: unknown column \"NAME;AMOUNT\"",
                                      "in.csv:1: the columns can be \"NAME\", \"AMOUNT\", \"HIRED\", \"CAF\xC3\x89\""}));
  EXPECT_EQ(problems.summary(), "");
  EXPECT_EQ(readFileBytes("STAFF.KV2"), record("A", "1", "01-02-2000") + record("B", "2", ""));
}

TEST(DatabaseTransfer, ADatabaseWithoutLayoutOrWithAMismatchedDataFileIsRefused) {
  TestDir dir;
  EXPECT_THROW(exportOf("NONE"), CommandLineError);
  EXPECT_THROW(importInto("NONE", "NAME\nA\n"), CommandLineError);
  writeFileBytes("EMPTY.KV1", "");
  EXPECT_THROW(exportOf("EMPTY"), CommandLineError);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"EMPTY.KV1"});  // nothing created

  // A database without a data file exports its header.
  writeFileBytes("STAFF.KV1", LAYOUT);
  EXPECT_EQ(exportOf("STAFF"), "NAME,AMOUNT,HIRED,CAF\xC3\x89\r\n");
  EXPECT_FALSE(fileExists("STAFF.KV2"));

  // A data file left by a change of record length, before eXpand: its records do not fit.
  const std::string misfit = record("A", "1", "01-01-2000") + "SHORT";
  writeFileBytes("STAFF.KV2", misfit);
  EXPECT_THROW(exportOf("STAFF"), CommandLineError);
  EXPECT_THROW(importInto("STAFF", "NAME\nB\n"), CommandLineError);
  EXPECT_EQ(readFileBytes("STAFF.KV2"), misfit);
}

TEST(DatabaseTransfer, ImportRefusesADatabaseThatAnotherProgramHolds) {
  TestDir dir;
  writeFileBytes("STAFF.KV1", LAYOUT);
  writeFileBytes("STAFF.KV2", record("OLD", "1", "05-06-1980"));
  FileLock screen;  // the lock a TOLVFILE screen takes on the database
  ASSERT_TRUE(screen.tryLock("STAFF.KV2", 1));
  // A header that the layout does not know: the refusal comes before the layout is read.
  for (const char* csv : {"NAME\nNEW\n", "NOSUCH\nNEW\n"}) {
    try {
      importInto("STAFF", csv);
      ADD_FAILURE() << "the import went on: " << csv;
    } catch (const CommandLineError& error) {
      EXPECT_STREQ(error.what(), "STAFF is in use by another program.");
    }
  }
  EXPECT_EQ(readFileBytes("STAFF.KV2"), record("OLD", "1", "05-06-1980"));
  screen.release();
  EXPECT_EQ(importInto("STAFF", "NAME\nNEW\n"), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("STAFF.KV2").size(), 60u);
}

}  // namespace
