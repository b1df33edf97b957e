// Text of other programs: character sets through iconv, Windows-1252, byte-order marks, line ends.
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/text_encoding.h"

namespace {

TEST(TextEncoding, NamedCharsetsConvertThroughIconv) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"UTF-8", "M\xC3\xBCller", "M\xC3\xBCller"},
      {"ISO-8859-1", "M\xF6\xDFlitz", "M\xC3\xB6\xC3\x9Flitz"},
      {"iso-8859-15", "\xA4", "\xE2\x82\xAC"},            // the euro sign of Latin-9; names in any case
      {"Windows-1252", "\x93x\x94 \x80", "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x82\xAC"},
      {"WINDOWS-1250", "\xA3\xF3" "d\x9F", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},  // Lodz in Polish
      {"CP850", "\x9B", "\xC3\xB8"},
  };
  for (const auto& [charset, bytes, utf8] : cases) {
    CharsetText text = charsetToUtf8(bytes, charset);
    EXPECT_TRUE(text.known) << charset;
    ASSERT_TRUE(text.utf8) << charset;
    EXPECT_EQ(*text.utf8, utf8) << charset;
  }
  CharsetText unknown = charsetToUtf8("abc", "X-NO-SUCH-SET");
  EXPECT_FALSE(unknown.known);
  EXPECT_FALSE(unknown.utf8);
  CharsetText invalid = charsetToUtf8("\xFF", "UTF-8");
  EXPECT_TRUE(invalid.known);
  EXPECT_FALSE(invalid.utf8);
}

TEST(TextEncoding, Windows1252CoversEveryByte) {
  EXPECT_EQ(windows1252ToUtf8("Gen\xE8ve \x96 \x85"), "Gen\xC3\xA8ve \xE2\x80\x93 \xE2\x80\xA6");
  // The five undefined bytes stand for the control characters of the same number.
  EXPECT_EQ(windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  for (int b = 0; b < 256; ++b) {
    std::string utf8 = windows1252ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_TRUE(isUtf8(utf8)) << b;
    EXPECT_FALSE(utf8.empty()) << b;
  }
  EXPECT_TRUE(isUtf8("plain \xC3\xA9"));
  EXPECT_FALSE(isUtf8("Gen\xE8ve"));
}

TEST(TextEncoding, PlainTextOfMarksAndLineEnds) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\nb\n", "a\nb\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\r\r\nb\r\r\n", "a\nb\n"},       // CR CR LF: one line end
      {"a\rb\r", "a\nb\n"},               // CR alone
      {"a\r\n\r\nb", "a\n\nb"},           // an empty line stays one
      {"\xEF\xBB\xBF" "a\r\n", "a\n"},    // UTF-8 mark
      {"\xEF\xBB\xBF", ""},
      {std::string("\xFF\xFE" "a\0\xE9\0\r\0\n\0", 10), "a\xC3\xA9\n"},   // UTF-16LE
      {std::string("\xFE\xFF\0a\0\xE9\0\r\0\n", 10), "a\xC3\xA9\n"},      // UTF-16BE
      {std::string("\xFF\xFE=\xD8\0\xDE", 6), "\xF0\x9F\x98\x80"},        // a surrogate pair
      {"\xFF\xFE", ""},
  };
  for (const auto& [bytes, text] : cases) {
    PlainText plain = plainTextOf(bytes);
    EXPECT_EQ(plain.problem, "") << bytes;
    EXPECT_EQ(plain.text, text) << bytes;
  }
  EXPECT_EQ(plainTextOf(std::string("\xFF\xFE" "a", 3)).problem, "malformed UTF-16 text");   // odd length
  EXPECT_EQ(plainTextOf(std::string("\xFF\xFE\0\xD8", 4)).problem, "malformed UTF-16 text");  // lone surrogate
}

}  // namespace
