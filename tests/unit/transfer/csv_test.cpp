#include <gtest/gtest.h>

#include "transfer/csv.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows fieldsOf(const CsvTable& table) {
  Rows rows;
  for (const CsvRow& row : table.rows) rows.push_back(row.fields);
  return rows;
}

struct ReadCase {
  const char* what;
  std::string text;
  Rows rows;
  std::vector<long> lines;  // the line each row starts on
};

TEST(CsvReader, ReadsRowsAndTheLinesTheyStartOn) {
  const std::vector<ReadCase> cases = {
      {"LF line ends", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CR LF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"byte-order mark", "\xEF\xBB\xBFname\nx\n", {{"name"}, {"x"}}, {1, 2}},
      {"empty fields", ",a,,\n", {{"", "a", "", ""}}, {1}},
      {"empty line is one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
      {"quoted comma", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
      {"empty quoted field", "\"\",x\n", {{"", "x"}}, {1}},
      {"line breaks inside quotes", "\"one\ntwo\",\"3\r\n4\"\nnext\n",
       {{"one\ntwo", "3\r\n4"}, {"next"}}, {1, 4}},
      {"blanks are kept", " a , b \n", {{" a ", " b "}}, {1}},
      {"UTF-8 passes through", "caf\xC3\xA9,\xE2\x82\xAC\n", {{"caf\xC3\xA9", "\xE2\x82\xAC"}}, {1}},
      {"empty text", "", {}, {}},
  };
  for (const ReadCase& c : cases) {
    CsvTable table = readCsv(c.text);
    EXPECT_TRUE(table.ok()) << c.what << ": " << table.error;
    EXPECT_EQ(fieldsOf(table), c.rows) << c.what;
    std::vector<long> lines;
    for (const CsvRow& row : table.rows) lines.push_back(row.line);
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

struct ErrorCase {
  std::string text;
  long line;
  std::string error;
  size_t rowsBefore;
};

TEST(CsvReader, ReportsTheFirstMalformedLine) {
  const std::vector<ErrorCase> cases = {
      {"a,b\nx,y\"z\n", 2, "quote inside a field that does not begin with one", 1},
      {"a\n\"ab\"c,d\n", 2, "text after the closing quote of a field", 1},
      {"a\rb\n", 1, "carriage return without a line feed", 0},
      {"a\nb\n\"never\nclosed,x\ny\n", 3, "quoted field is not closed", 2},
      {"\"two\nlines\" x\n", 2, "text after the closing quote of a field", 0},
  };
  for (const ErrorCase& c : cases) {
    CsvTable table = readCsv(c.text);
    EXPECT_FALSE(table.ok()) << c.text;
    EXPECT_EQ(table.errorLine, c.line) << c.text;
    EXPECT_EQ(table.error, c.error) << c.text;
    EXPECT_EQ(table.rows.size(), c.rowsBefore) << c.text;
  }
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(csvField("plain text"), "plain text");
  EXPECT_EQ(csvField("a,b"), "\"a,b\"");
  EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(csvLine({"a", "", "b,c"}), "a,,\"b,c\"\r\n");
  // A row of one empty value must not read back as an empty line.
  EXPECT_EQ(csvLine({""}), "\"\"\r\n");
}

TEST(CsvWriter, WhatItWritesReadsBackTheSame) {
  Rows rows = {{"", "x"}, {""}, {"\"", ",", "\r\n", " lead", "trail "}, {"caf\xC3\xA9"}};
  std::string text;
  for (const auto& row : rows) text += csvLine(row);
  CsvTable table = readCsv(text);
  ASSERT_TRUE(table.ok()) << table.error;
  EXPECT_EQ(fieldsOf(table), rows);
}

}  // namespace

#include "transfer/csv_import.h"

namespace {

TEST(CsvImport, HeaderNamesPickTheFieldsAndMissingOnesStayEmpty) {
  // Two fields answer to NOTE (as two layout fields of one heading do); the third has two names.
  const std::vector<std::vector<std::string>> names = {{"NOTE"}, {"NOTE"}, {"PHONE", "TELEPHONE"}};
  ImportProblems problems("in.csv");
  std::vector<CsvImportRow> rows = readCsvImport("Telephone, note \n1,A\n\n2,B\n", names, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[0].values, (std::vector<std::string>{"A", "", "1"}));
  EXPECT_EQ(rows[1].line, 4);
  // With one field, "" is an empty value, as the writer puts it; only a line with nothing is left out.
  rows = readCsvImport("NOTE\r\n\"\"\r\n\r\nA\r\n", {{"NOTE"}}, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[0].values, std::vector<std::string>{""});
  EXPECT_EQ(rows[1].line, 4);
  rows = readCsvImport("NOTE,note,NOTE\nA,B,C\n", names, problems);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(problems.messages(),
            std::vector<std::string>{"in.csv:1: column \"NOTE\" appears more often than the file has it"});
}

}  // namespace
