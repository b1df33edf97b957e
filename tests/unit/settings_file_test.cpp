// The settings file "COMPANY.DAT" read and written byte for byte.
#include "addresser/settings_file.h"

#include <gtest/gtest.h>

#include "storage/files.h"
#include "support/harness.h"

namespace {

const std::string CRLF = "\r\n";

TEST(SettingsFile, AMissingFileGivesEmptyTextsAndZerosWithoutDisplayTexts) {
  TestDir dir;
  Settings s = loadSettings();
  for (const std::string& text : s.returnAddress) EXPECT_EQ(text, "");
  for (double n : s.numbers) EXPECT_EQ(n, 0);
  for (const std::string& text : s.numberTexts) EXPECT_EQ(text, "");
}

TEST(SettingsFile, ReadsTextsWholeAndNumbersWithTheirSignPosition) {
  TestDir dir;
  writeFileBytes("COMPANY.DAT", "TOLVANE INC" + CRLF + "1 MAIN ST" + CRLF + "" + CRLF +
                                    "OSLO, NO 0150" + CRLF + " 10 " + CRLF + "-5 " + CRLF +
                                    " 2.5 " + CRLF + "   3" + CRLF + " 0 " + CRLF);
  Settings s = loadSettings();
  EXPECT_EQ(s.returnAddress[0], "TOLVANE INC");
  EXPECT_EQ(s.returnAddress[1], "1 MAIN ST");
  EXPECT_EQ(s.returnAddress[2], "");
  EXPECT_EQ(s.returnAddress[3], "OSLO, NO 0150");
  EXPECT_EQ(s.numbers[TAB1], 10);
  EXPECT_EQ(s.numbers[TAB2], -5);
  EXPECT_EQ(s.numbers[TAB3], 2.5);
  EXPECT_EQ(s.numbers[TOP_LINES], 3);
  EXPECT_EQ(s.numbers[ROWS_PER_PAGE], 0);
  EXPECT_EQ(s.numberTexts[TAB1], " 10");
  EXPECT_EQ(s.numberTexts[TAB2], "-5");
  EXPECT_EQ(s.numberTexts[TAB3], " 2.5");
  EXPECT_EQ(s.numberTexts[ROWS_PER_PAGE], " 0");
  // Margins and counts use the whole part.
  EXPECT_EQ(s.whole(TAB3), 2);
  EXPECT_EQ(s.whole(TAB2), -5);
}

TEST(SettingsFile, AShortFileKeepsWhatItHasAndALongTextIsCut) {
  TestDir dir;
  const std::string longText(40, 'A');
  writeFileBytes("COMPANY.DAT", longText + CRLF + "B" + CRLF + "C" + CRLF + "D" + CRLF + " 7 ");
  Settings s = loadSettings();
  EXPECT_EQ(s.returnAddress[0], std::string(36, 'A'));
  EXPECT_EQ(s.returnAddress[3], "D");
  // The last line needs no line end.
  EXPECT_EQ(s.numbers[TAB1], 7);
  EXPECT_EQ(s.numberTexts[TAB1], " 7");
  EXPECT_EQ(s.numbers[TAB2], 0);
  EXPECT_EQ(s.numberTexts[TAB2], "");
}

TEST(SettingsFile, WritesNineLinesWithTheNumbersBetweenBlanks) {
  TestDir dir;
  Settings s;
  s.returnAddress = {"TOLVANE INC", "1 MAIN ST", "", "OSLO"};
  s.numbers = {10, -5, 2.5, 0, 1};
  saveSettings(s);
  EXPECT_EQ(readFileBytes("COMPANY.DAT"), "TOLVANE INC" + CRLF + "1 MAIN ST" + CRLF + CRLF +
                                              "OSLO" + CRLF + " 10 " + CRLF + "-5 " + CRLF +
                                              " 2.5 " + CRLF + " 0 " + CRLF + " 1 " + CRLF);
  Settings back = loadSettings();
  EXPECT_EQ(back.returnAddress, s.returnAddress);
  EXPECT_EQ(back.numbers, s.numbers);
  // Only the settings file is left; the work file is gone.
  EXPECT_FALSE(fileExists("COMPANY.DAT.new"));
}

}  // namespace
