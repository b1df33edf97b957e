// The code page 437 tables of imports and searches: capitals, plain forms, letters without marks.
#include <gtest/gtest.h>

#include "base/cp437.h"

namespace {

std::string cp437Of(const std::string& utf8) { return utf8ToCp437(utf8).bytes; }

TEST(Cp437Tables, CapitalsOfTheSmallLettersThatHaveOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc xyz", "ABC XYZ"},
      {"\xC3\xA9", "\xC3\x89"},   // e acute
      {"\xC3\xBC", "\xC3\x9C"},   // u umlaut
      {"\xC3\xB6", "\xC3\x96"},   // o umlaut
      {"\xC3\xA4", "\xC3\x84"},   // a umlaut
      {"\xC3\xA5", "\xC3\x85"},   // a ring
      {"\xC3\xA6", "\xC3\x86"},   // ae
      {"\xC3\xA7", "\xC3\x87"},   // c cedilla
      {"\xC3\xB1", "\xC3\x91"},   // n tilde
      // No capital in the code page: the letter keeps its form.
      {"\xC3\xA8\xC3\xA2\xC3\xAA\xC3\xAB\xC3\xAF\xC3\xAE\xC3\xB4\xC3\xBB\xC3\xBF\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA\xC3\x9F",
       "\xC3\xA8\xC3\xA2\xC3\xAA\xC3\xAB\xC3\xAF\xC3\xAE\xC3\xB4\xC3\xBB\xC3\xBF\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA\xC3\x9F"},
      {"\xC3\x89\xC3\x9C 1-2 \xE2\x95\x94", "\xC3\x89\xC3\x9C 1-2 \xE2\x95\x94"},  // capitals, signs, boxes stay
  };
  for (const auto& [small, capital] : cases) {
    EXPECT_EQ(cp437ToUtf8(cp437Capitals(cp437Of(small))), capital) << small;
  }
  // Every byte that changes becomes a letter that no longer changes.
  for (int b = 0; b < 256; ++b) {
    uint8_t capital = cp437Capital(static_cast<uint8_t>(b));
    EXPECT_EQ(cp437Capital(capital), capital) << b;
  }
}

TEST(Cp437Tables, PlainFormsOfWhatTheCodePageLacks) {
  const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
      {"O\xE2\x80\x99" "Brien", "O'Brien", {"\"\xE2\x80\x99\" (U+2019) as \"'\""}},
      {"\xE2\x80\x98x\xE2\x80\x99 \xE2\x80\x9Cy\xE2\x80\x9D", "'x' \"y\"",
       {"\"\xE2\x80\x98\" (U+2018) as \"'\"", "\"\xE2\x80\x99\" (U+2019) as \"'\"",
        "\"\xE2\x80\x9C\" (U+201C) as \"\"\"", "\"\xE2\x80\x9D\" (U+201D) as \"\"\""}},
      {"1\xE2\x80\x93" "2\xE2\x80\x94" "3\xE2\x80\x93", "1-2-3-",
       {"\"\xE2\x80\x93\" (U+2013) as \"-\"", "\"\xE2\x80\x94\" (U+2014) as \"-\""}},  // once each
      {"etc\xE2\x80\xA6", "etc...", {"\"\xE2\x80\xA6\" (U+2026) as \"...\""}},
      {"5 \xE2\x82\xAC", "5 EUR", {"\"\xE2\x82\xAC\" (U+20AC) as \"EUR\""}},
      {"\xC3\xB8\xC3\x98", "oO", {"\"\xC3\xB8\" (U+00F8) as \"o\"", "\"\xC3\x98\" (U+00D8) as \"O\""}},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "L\xA2" "dz",  // o acute is in the code page
       {"\"\xC5\x81\" (U+0141) as \"L\"", "\"\xC5\xBA\" (U+017A) as \"z\""}},
      {"\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x88\xC3\x8A\xC3\x95\xC3\xBD\xC5\xA0\xC5\xBE\xC4\x8D\xC5\x91\xC5\x93",
       "AAAAEEOySzcooe", {}},
  };
  for (const auto& [utf8, bytes, replaced] : cases) {
    Cp437Text text = utf8ToCp437(utf8, true);
    ASSERT_TRUE(text.ok()) << utf8 << ": " << text.problem;
    EXPECT_EQ(text.bytes, bytes) << utf8;
    if (!replaced.empty()) {
      EXPECT_EQ(text.replaced, replaced) << utf8;
    }
    // Without plain forms the same text is refused.
    EXPECT_FALSE(utf8ToCp437(utf8).ok()) << utf8;
  }
  // Scripts without a plain Latin form stay refused, naming the character.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"\xCE\xBB", "\"\xCE\xBB\" (U+03BB) has no code page 437 form"},          // Greek lambda
      {"\xD0\x96", "\"\xD0\x96\" (U+0416) has no code page 437 form"},          // Cyrillic
      {"\xD7\x90", "\"\xD7\x90\" (U+05D0) has no code page 437 form"},          // Hebrew
      {"\xE6\x9D\xB1", "\"\xE6\x9D\xB1\" (U+6771) has no code page 437 form"},  // CJK
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\" (U+1F600) has no code page 437 form"},
      {"a\nb", "line break U+000A has no code page 437 form"},
  };
  for (const auto& [utf8, problem] : refused) EXPECT_EQ(utf8ToCp437(utf8, true).problem, problem) << utf8;
}

TEST(Cp437Tables, LettersWithoutTheirMarksForSearches) {
  // Every letter with a mark in the code page, and what a search compares it as.
  const std::string marked = cp437Of(
      "\xC3\x87\xC3\xBC\xC3\xA9\xC3\xA2\xC3\xA4\xC3\xA0\xC3\xA5\xC3\xA7\xC3\xAA\xC3\xAB\xC3\xA8\xC3\xAF\xC3\xAE"
      "\xC3\xAC\xC3\x84\xC3\x85\xC3\x89\xC3\xB4\xC3\xB6\xC3\xB2\xC3\xBB\xC3\xB9\xC3\xBF\xC3\x96\xC3\x9C\xC3\xA1"
      "\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\x91");
  EXPECT_EQ(cp437WithoutAccents(marked), "CUEAAAACEEEIIIAAEOOOUUYOUAIOUNN");
  EXPECT_EQ(cp437WithoutAccents(cp437Of("M\xC3\x9CLLER")), "MULLER");
  // ASCII, the letters without a mark and every other sign stay as they are.
  for (int b = 0; b < 256; ++b) {
    uint8_t byte = static_cast<uint8_t>(b);
    if (marked.find(static_cast<char>(byte)) != std::string::npos) continue;
    EXPECT_EQ(cp437WithoutAccent(byte), byte) << b;
  }
}

}  // namespace
