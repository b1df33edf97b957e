// VONDRIK --export and --import on the card file, byte for byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cards/card_files.h"
#include "cards/card_transfer.h"
#include "storage/file_lock.h"
#include "support/disk_space.h"
#include "support/harness.h"

namespace {

using Json = nlohmann::ordered_json;

// A card with text lines (line number, text), keywords and values.
CardRecord card(const std::vector<std::pair<int, std::string>>& lines,
                const std::vector<std::string>& keywords = {}, const std::vector<std::string>& values = {}) {
  CardRecord c = CardRecord::blank();
  for (const auto& [line, text] : lines) c.cardText.replace((line - 1) * 80, text.size(), text);
  for (size_t i = 0; i < keywords.size(); ++i) c.keywords[i] = keywords[i];
  for (size_t i = 0; i < values.size(); ++i) c.values[i] = values[i];
  return c;
}

std::string exportOf(const std::string& name) {
  CardsState state;
  state.currentCardFile = name;
  return exportCardsJson(state);
}

std::vector<std::string> importInto(const std::string& name, const std::string& json) {
  CardsState state;
  state.currentCardFile = name;
  ImportProblems problems("in.json");
  importCardsJson(state, json, problems);
  return problems.messages();
}

TEST(CardTransfer, ExportThenImportIntoAnEmptyCardFileGivesTheSameFile) {
  TestDir dir;
  std::string cards =
      card({{1, "NAME: [SMITH, J.     ]"}, {2, "  \"QUOTED\" \\ CAF\x90  "}, {18, "\xC9\xCD\xCD\xBB LAST LINE"}},
           {"FRIEND", "", "CLUB"}, {"12.50", "-3"})
          .toRecord() +
      card({}).toRecord() + card({{5, std::string(80, 'X')}}, std::vector<std::string>(10, "KEYWORD 15 LONG")).toRecord();
  writeFileBytes("NOTES.VDK", cards);

  std::string json = exportOf("NOTES");
  Json parsed = Json::parse(json);
  ASSERT_EQ(parsed.size(), 3u);
  const Json& first = parsed[0];
  EXPECT_EQ(first["number"], 1);
  ASSERT_EQ(first["lines"].size(), 18u);
  EXPECT_EQ(first["lines"][0], "NAME: [SMITH, J.     ]");
  EXPECT_EQ(first["lines"][1], "  \"QUOTED\" \\ CAF\xC3\x89");  // trailing blanks dropped
  EXPECT_EQ(first["lines"][2], "");
  EXPECT_EQ(first["lines"][17], "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97 LAST LINE");
  EXPECT_EQ(first["keywords"], Json({"FRIEND", "", "CLUB", "", "", "", "", "", "", ""}));
  EXPECT_EQ(first["values"], Json({"12.50", "-3", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(parsed[2]["number"], 3);
  std::vector<std::string> keys;
  for (const auto& [key, value] : first.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"number", "lines", "keywords", "values"}));

  EXPECT_EQ(importInto("COPY", json), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("COPY.VDK"), cards);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"COPY.VDK", "NOTES.VDK"}));
}

TEST(CardTransfer, ImportAddsCardsAfterTheLastAsTheScreensWouldStoreThem) {
  TestDir dir;
  const std::string existing = card({{1, "OLD CARD"}}).toRecord();
  writeFileBytes("NOTES.VDK", existing);
  std::string json = "\xEF\xBB\xBF[\n"
                     "  {\"number\": 7, \"lines\": [\"first line\", \"\\u00e9t\\u00e9\"], \"values\": [\"1e3\"]},\n"
                     "  {\"keywords\": [\"tea\", \"\"]},\n"
                     "  {}\n"
                     "]";
  EXPECT_EQ(importInto("NOTES", json), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("NOTES.VDK"),
            existing + card({{1, "FIRST LINE"}, {2, "\x90T\x90"}}, {}, {"1E3"}).toRecord() +
                card({}, {"TEA"}).toRecord() + card({}).toRecord());

  // A card file that does not exist yet is created.
  EXPECT_EQ(importInto("NEW", "[{\"lines\": [\"x\"]}]"), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("NEW.VDK"), card({{1, "X"}}).toRecord());
  EXPECT_EQ(importInto("EMPTY", "[]"), std::vector<std::string>{});
  EXPECT_EQ(readFileBytes("EMPTY.VDK"), "");
}

TEST(CardTransfer, ImportWithAnyErrorWritesNothingAndSaysWhereItIs) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::string> messages;
  };
  const std::string tooLong(81, 'A');
  std::string nineteenLines = "\"\"";
  for (int i = 2; i <= 19; ++i) nineteenLines += ",\"\"";
  const std::vector<Case> cases = {
      {"not JSON", "[\n{\"lines\": [\"a\"]},\n{\"lines\": [\"b\"}\n]",
       {"in.json:3: not valid JSON: syntax error while parsing array - unexpected '}'; expected ']'"}},
      {"a number too large to read", "[{},\n{\"number\": 11e308}]",
       {"in.json:2: not valid JSON: number overflow parsing '11e308'"}},
      {"not an array", "{\"lines\": []}", {"in.json:1: the text is not an array of cards"}},
      {"cards that are not objects", "[{},\n 7,\n [\"x\"]]",
       {"in.json:2: card 2: not an object", "in.json:3: card 3: not an object"}},
      {"unknown member and a wrong number", "[\n  {\"line\": [\"a\"]},\n  {\"number\": \"2\"}\n]",
       {"in.json:2: card 1: unknown member \"line\"", "in.json:3: card 2: \"number\" is not a card number"}},
      {"lines too long or too many", "[{\"lines\": [\"ok\", \"" + tooLong + "\"]},\n{\"lines\": [" + nineteenLines + "]}]",
       {"in.json:1: warning: card 1, line 2: longer than 80 characters; cut to \"" + std::string(80, 'A') + "\"",
        "in.json:2: card 2: \"lines\" has 19 entries; a card has 18"}},
      {"keywords and values", "[{\"keywords\": [\"SIXTEEN CHARS...\"], \"values\": [1.5],\n \"lines\": \"text\"}]",
       {"in.json:1: warning: card 1, keyword 1: longer than 15 characters; cut to \"SIXTEEN\"",
        "in.json:1: card 1, value 1: not a text", "in.json:1: card 1: \"lines\" is not an array of texts"}},
      {"a value too long: a figure is never cut", "[{\"values\": [\"1234567890.123456\"]}]",
       {"in.json:1: card 1, value 1: longer than 15 characters"}},
      {"eleven keywords", "[{\"keywords\": [\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\",\"11\"]}]",
       {"in.json:1: card 1: \"keywords\" has 11 entries; a card has 10"}},
      {"character outside code page 437", "[{},\n{\"lines\": [\"5 \\u03bb\"]}]",
       {"in.json:2: card 2, line 1: \"\xCE\xBB\" (U+03BB) has no code page 437 form"}},
  };
  for (const Case& c : cases) {
    TestDir dir;
    const std::string existing = card({{1, "OLD CARD"}}).toRecord();
    writeFileBytes("NOTES.VDK", existing);
    EXPECT_EQ(importInto("NOTES", c.json), c.messages) << c.what;
    EXPECT_EQ(readFileBytes("NOTES.VDK"), existing) << c.what;
    EXPECT_EQ(filesHere(), std::vector<std::string>{"NOTES.VDK"}) << c.what;
  }
}

TEST(CardTransfer, AMissingOrIncompleteCardFileIsRefused) {
  TestDir dir;
  EXPECT_THROW(exportOf("NONE"), CommandLineError);
  EXPECT_TRUE(filesHere().empty());  // the export created nothing
  const std::string misfit = card({{1, "A"}}).toRecord() + "PART OF A CARD";
  writeFileBytes("NOTES.VDK", misfit);
  EXPECT_THROW(exportOf("NOTES"), CommandLineError);
  EXPECT_THROW(importInto("NOTES", "[{}]"), CommandLineError);
  EXPECT_EQ(readFileBytes("NOTES.VDK"), misfit);

  FileLock screen;  // another program at work on the card file
  ASSERT_TRUE(screen.tryLock("HELD.VDK", 1));
  EXPECT_THROW(importInto("HELD", "[{}]"), CommandLineError);
  EXPECT_FALSE(fileExists("HELD.VDK"));
}

}  // namespace
