// The card file and template file byte for byte.
#include "cards/card_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixed_width.h"
#include "support/harness.h"

namespace {

// A record whose every byte tells its offset apart: text "T", keywords "K1".."K10", values
// "V1".."V10", reserved "R".
std::string markedCard(char textMark) {
  std::string record(1600, textMark);
  for (int k = 1; k <= 10; ++k) record += ("K" + std::to_string(k) + std::string(15, '.')).substr(0, 15);
  for (int k = 1; k <= 10; ++k) record += ("V" + std::to_string(k) + std::string(15, '-')).substr(0, 15);
  record += std::string(580, 'R');
  return record;
}

// The state of a program working on NOTES.
struct NotesState : CardsState {
  NotesState() { currentCardFile = "NOTES"; }
};

}  // namespace

TEST(CardFile, SecondCardOfTwoAtItsOffsets) {
  TestDir dir;
  std::string bytes = markedCard('A') + markedCard('B');
  ASSERT_EQ(bytes.size(), 4960u);
  EXPECT_EQ(bytes.substr(2480 + 1630, 3), "K3.");
  EXPECT_EQ(bytes.substr(2480 + 1885, 3), "V10");
  writeFileBytes("NOTES.VDK", bytes);
  NotesState state;
  openCardFile(state);
  EXPECT_EQ(state.cardCount, 2);
  CardRecord card = readCard(state, 2);
  EXPECT_EQ(card.cardText, std::string(1600, 'B'));
  EXPECT_EQ(card.keywords[2], "K3.............");
  EXPECT_EQ(card.values[9], "V10------------");
  EXPECT_EQ(card.reserved, std::string(580, 'R'));
  EXPECT_EQ(card.toRecord(), bytes.substr(2480));
}

TEST(CardFile, CardsBeyondTheEndAndAnIncompleteTailReadAsBlanks) {
  TestDir dir;
  writeFileBytes("NOTES.VDK", markedCard('A') + "partial");
  NotesState state;
  openCardFile(state);
  EXPECT_EQ(state.cardCount, 1) << "only whole cards count";
  EXPECT_EQ(readCard(state, 2).toRecord(), std::string(2480, ' '));
  EXPECT_EQ(readCard(state, 7).toRecord(), std::string(2480, ' '));
}

TEST(CardFile, MembersAreCutOrPaddedToTheirWidths) {
  CardRecord card = CardRecord::blank();
  card.cardText = "HELLO";
  card.keywords[0] = "CAT";
  card.values[9] = "12345678901234567890";
  std::string record = card.toRecord();
  ASSERT_EQ(record.size(), 2480u);
  EXPECT_EQ(record.substr(0, 6), "HELLO ");
  EXPECT_EQ(record.substr(1600, 15), "CAT            ");
  EXPECT_EQ(record.substr(1885, 15), "123456789012345");
  EXPECT_EQ(record.substr(1900), std::string(580, ' '));
}

TEST(CardFile, WritingBeyondTheEndFillsTheGapWithBlankCards) {
  TestDir dir;
  writeFileBytes("NOTES.VDK", markedCard('A'));
  NotesState state;
  openCardFile(state);
  CardRecord card = CardRecord::fromRecord(markedCard('D'));
  writeCard(state, 4, card);
  EXPECT_EQ(state.cardCount, 4);
  state.closeAllFiles();
  std::string blank(2480, ' ');
  EXPECT_EQ(readFileBytes("NOTES.VDK"), markedCard('A') + blank + blank + markedCard('D'));
}

TEST(TemplateFile, MissingOrShortTemplatesReadAsBlanksAndAreNotCreated) {
  TestDir dir;
  NotesState state;
  EXPECT_FALSE(templateExists(state));
  EXPECT_EQ(readTemplate(state), std::string(1600, ' '));
  EXPECT_FALSE(std::filesystem::exists("NOTES.TEM"));

  writeFileBytes("NOTES.TEM", "NAME: [    ]");
  EXPECT_TRUE(templateExists(state));
  EXPECT_EQ(readTemplate(state), fit("NAME: [    ]", 1600));
}

TEST(TemplateFile, WritingReplacesTheWholeFile) {
  TestDir dir;
  NotesState state;
  writeFileBytes("NOTES.TEM", std::string(2000, 'x'));
  writeTemplate(state, "AGE: [  ]");
  EXPECT_EQ(readFileBytes("NOTES.TEM"), fit("AGE: [  ]", 1600));
  EXPECT_EQ(listFiles("*"), std::vector<std::string>{"NOTES.TEM"});
}
