#include "base/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct ValueCase {
  std::string text;
  double expected;
};

struct TextCase {
  double value;
  std::string expected;
};

struct PictureCase {
  double value;
  std::string picture;
  std::string expected;
};

struct MoneyCase {
  std::string text;
  std::string expected;
};

struct AdjustmentCase {
  std::string current;
  std::string typed;
  std::string expected;
};

void expectValues(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(numberValue(c.text), c.expected) << '"' << c.text << '"';
}

void expectTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.expected) << c.value;
}

void expectPictures(const std::vector<PictureCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(formatPicture(c.value, c.picture), c.expected) << c.value << " " << c.picture;
  }
}

void expectMoney(const std::vector<MoneyCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(roundMoneyText(c.text), c.expected) << c.text;
}

// The number of significant digits in a standard number text.
int significantDigits(const std::string& text) {
  std::string mantissa = text.substr(0, text.find_first_of("Ee"));
  size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  size_t last = mantissa.find_last_of("123456789");
  int digits = 0;
  for (size_t i = first; i <= last; ++i) digits += mantissa[i] != '.';
  return digits;
}

// The digit count of the shortest text that reads back as the float.
int shortestDigitCount(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return significantDigits(std::string(buffer, result.ptr));
}

// Random finite 32-bit floats of every magnitude, from random bit patterns.
std::vector<float> randomFloats(int count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::vector<float> values;
  while (static_cast<int>(values.size()) < count) {
    float value = std::bit_cast<float>(bits(generator));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Random 32-bit floats read from texts of at most seven significant digits, as users type them.
std::vector<float> randomTypedFloats(int count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> mantissa(-9999999, 9999999);
  std::uniform_int_distribution<int> power(-44, 31);
  std::vector<float> values;
  for (int i = 0; i < count; ++i) {
    std::string text = std::to_string(mantissa(generator)) + "e" + std::to_string(power(generator));
    values.push_back(static_cast<float>(std::stod(text)));
  }
  return values;
}

// The routines touch no files; each test still runs in a directory of its own like every other.
class NumbersTest : public ::testing::Test {
 private:
  TestDir dir_;
};
class NumberValue : public NumbersTest {};
class NumberText : public NumbersTest {};
class FormatPicture : public NumbersTest {};
class RoundMoneyText : public NumbersTest {};
class AddAdjustment : public NumbersTest {};

TEST_F(NumberValue, ReadsTheLeadingNumberAndIgnoresTheRest) {
  const std::vector<ValueCase> cases = {
      {"", 0},
      {"   ", 0},
      {"15 ", 15},
      {"8 ", 8},
      {" 12.50", 12.5},
      {"+5", 5},
      {"-3x", -3},
      {"1.2.3", 1.2},
      {"ABC", 0},
      {"(5)", 0},
      {"12-31-1990", 12},
      {"007", 7},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {".", 0},
      {"-", 0},
      {"+", 0},
      {"1/2", 1},
      {"zzzz", 0},
      {"0.0000001", 1e-7},
      {std::string("\0\0\0", 3), 0},
      {"  -0", 0},
  };
  expectValues(cases);
}

TEST_F(NumberValue, BlanksInsideANumberEndIt) {
  const std::vector<ValueCase> cases = {
      {"1 000", 1}, {"- 5", 0}, {"12. 5", 12}, {"1E 3", 1}, {"  42  7", 42},
  };
  expectValues(cases);
}

TEST_F(NumberValue, ReadsAnExponentOnlyWhenItHasDigits) {
  const std::vector<ValueCase> cases = {
      {"1E3", 1000},  {"1e3", 1000},    {"2.5E-2", 0.025}, {"1E+07", 1e7},      {"-1.5E3x", -1500},
      {"1E", 1},      {"1E+", 1},       {"7EAST", 7},      {"E3", 0},           {".E3", 0},
      {"1E400", INF}, {"-1E400", -INF}, {"1E-400", 0},     {"0.00001E-320", 0},
  };
  expectValues(cases);
}

TEST_F(NumberText, SignPositionThenTheDigitsWithoutTrailingZeros) {
  const std::vector<TextCase> cases = {
      {0, " 0"},         {-0.0, " 0"},      {10, " 10"},          {-5, "-5"},
      {12.35, " 12.35"}, {12.5, " 12.5"},   {0.5, " 0.5"},        {-0.5, "-0.5"},
      {0.1, " 0.1"},     {0.001, " 0.001"}, {1e-7, " 0.0000001"}, {-0.0625, "-0.0625"},
      {100, " 100"},     {1e6, " 1000000"},
  };
  expectTexts(cases);
}

TEST_F(NumberText, WholeNumbersUpToTheSevenDigitLimitArePlainDigits) {
  const std::vector<TextCase> cases = {
      {9999999, " 9999999"},       {-9999999, "-9999999"}, {8388608, " 8388608"},
      {10000000, " 1E+07"},        {-10000000, "-1E+07"},  {12345678, " 1.234568E+07"},
      {16777216, " 1.677722E+07"}, {1e38, " 1E+38"},       {FLT_MAX, " 3.402823E+38"},
  };
  expectTexts(cases);

  std::mt19937 generator(1990);
  std::uniform_int_distribution<int> wholeNumbers(0, 9999999);
  for (int i = 0; i < 3000; ++i) {
    int n = wholeNumbers(generator);
    ASSERT_EQ(numberText(n), " " + std::to_string(n));
    ASSERT_EQ(numberText(-n), n == 0 ? " 0" : "-" + std::to_string(n));
  }
}

TEST_F(NumberText, TakesTheValueAsA32BitFloatWithAtMostSevenDigits) {
  float tenth = 0.1f;
  float tenTenths = 0.0f;
  for (int i = 0; i < 10; ++i) tenTenths += tenth;
  const std::vector<TextCase> cases = {
      {1.0f / 3.0f, " 0.3333333"},
      {2.0f / 3.0f, " 0.6666667"},
      {0.1f + 0.2f, " 0.3"},
      {tenTenths, " 1"},           // 1.0000001 as a float
      {1.0f + FLT_EPSILON, " 1"},  // needs nine digits to be told from 1
      {1234567.891, " 1234568"},   // 1234567.875 as a float
      {123456.78, " 123456.8"},
      {std::numeric_limits<float>::denorm_min(), " 0." + std::string(44, '0') + "1"},
  };
  expectTexts(cases);
}

TEST_F(NumberText, ValuesThatAreNotFiniteFloatsAreNamed) {
  EXPECT_EQ(numberText(INF), " INF");
  EXPECT_EQ(numberText(-INF), "-INF");
  EXPECT_EQ(numberText(1e39), " INF");
  EXPECT_EQ(numberText(-1e300), "-INF");
  EXPECT_EQ(numberText(std::nan("")), " NAN");
}

// Floats that have a text of at most seven digits read back exactly; the others (most floats
// between 1 and 2, for instance) cannot, and read back as the nearest seven-digit number.
TEST_F(NumberText, ReadsBackAsTheSameFloat) {
  for (float x : randomTypedFloats(3000, 7)) {
    std::string text = numberText(x);
    ASSERT_EQ(static_cast<float>(numberValue(text)), x) << text;
  }
  int exact = 0;
  for (float x : randomFloats(5000, 42)) {
    std::string text = numberText(x);
    float back = static_cast<float>(numberValue(text));
    ASSERT_LE(significantDigits(text), 7) << text;
    ASSERT_TRUE(text[0] == (x < 0 ? '-' : ' ')) << text;
    if (shortestDigitCount(x) <= 7) {
      ASSERT_EQ(back, x) << text;
      ASSERT_EQ(significantDigits(text), shortestDigitCount(x)) << text;
      ++exact;
    } else if (x != 0 && std::fpclassify(x) == FP_NORMAL) {
      // The text is the float to seven digits, correctly rounded.
      double halfUnit = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 6);
      ASSERT_LE(std::fabs(numberValue(text) - x), halfUnit * 1.000001) << text;
    }
  }
  EXPECT_GT(exact, 0);
}

TEST_F(FormatPicture, LaysOutTheValueInTheNumberField) {
  const std::vector<PictureCase> cases = {
      {1234.5, "#,###.##", "1,234.50"},
      {12.5, "#,###.##", "   12.50"},
      {-12.5, "#,###.##", "  -12.50"},
      {7, "#####", "    7"},
      {7, "##### ", "    7 "},
      {1000, "#,###", "1,000"},
      {999, "#,###", "  999"},
      // Thirteen positions hold the twelve characters of 1,234,567.89.
      {1234567.891, "##,###,###.##", " 1,234,567.89"},
      {-1234567, "##,###,###", "-1,234,567"},
      {123, "#,###.##", "  123.00"},
      {0, "#####", "    0"},
      {0, "#.##", "0.00"},
      {12, "##.", "12."},
      {12.4, "###.", " 12."},
      {0.1 + 0.2, "#.####", "0.3000"},
      {16777217.0, "##########", "  16777217"},
  };
  expectPictures(cases);
}

TEST_F(FormatPicture, ValuesBelowOneShowAZeroWhereThePictureHasAnIntegerPosition) {
  const std::vector<PictureCase> cases = {
      {0.5, "##.##", " 0.50"},  {-0.5, "##.##", "-0.50"}, {0.5, "#,###.##", "    0.50"},
      {0.5, ".##", ".50"},      {-0.5, "#.##", "%-0.50"}, {0.25, "#", "0"},
      {-0.001, "#.##", "0.00"}, {0.004, "#.##", "0.00"},  {5.5, ".##", "%5.50"},
  };
  expectPictures(cases);
}

TEST_F(FormatPicture, HalfwayCasesRoundAwayFromZero) {
  const std::vector<PictureCase> cases = {
      {0.125, "##.##", " 0.13"},
      {-0.125, "##.##", "-0.13"},
      {2.675, "#.##", "2.68"},
      {2.675f, "#.##", "2.68"},
      {1.005, "#.##", "1.01"},
      {1.005f, "#.##", "1.01"},
      {12.345, "##.##", "12.35"},
      {-12.345, "###.##", "-12.35"},
      {12.344999, "##.##", "12.34"},
      {0.5, "#", "1"},
      {-0.5, "##", "-1"},
      {1.5, "#", "2"},
      {2.5, "#", "3"},
      {9.995, "##.##", "10.00"},
      {999.995, "#,###.##", "1,000.00"},
      {0.005, ".##", ".01"},
  };
  expectPictures(cases);
}

TEST_F(FormatPicture, AValueThatDoesNotFitIsPrintedInFullAfterAPercentSign) {
  const std::vector<PictureCase> cases = {
      {-1234.5, "#,###.##", "%-1,234.50"},
      {100, "##", "%100"},
      {123456, "### ", "%123456 "},
      {9.995, "#.##", "%10.00"},
      {1e10, "#,###", "%10,000,000,000"},
      {1234567, "#,###", "%1,234,567"},
      {15, "", "%15"},
      {12.5, " ", " %13"},
      {INF, "#####", "%INF"},
      {-INF, "#####", "%-INF"},
      {std::nan(""), "###", "%NAN"},
  };
  expectPictures(cases);
}

TEST_F(FormatPicture, OtherCharactersAreCopiedAsTheyStand) {
  const std::vector<PictureCase> cases = {
      {3, "$###.##", "$  3.00"},     {3, "**##", "** 3"},
      {3, "+##^", "+ 3^"},           {-3, "##+", "-3+"},
      {5, "###,", "  5,"},           {5, ",###", ",  5"},
      {1.5, "##.## ##", " 1.50 ##"}, {42, "TOTAL: #,### DM", "TOTAL:    42 DM"},
  };
  expectPictures(cases);
}

TEST_F(RoundMoneyText, RoundsUpOnceTheThirdDecimalsReachFortyNine) {
  const std::vector<MoneyCase> cases = {
      {"12.3448", " 12.34"}, {"12.3449", " 12.35"},
      {"12.345", " 12.35"},  {"12.35", " 12.35"},
      {"12.3", " 12.3"},     {"15", " 15"},
      {"0", " 0"},           {"", " 0"},
      {"0.005", " 0.01"},    {"0.0049", " 0.01"},
      {"0.0048", " 0"},      {"1.005", " 1.01"},
      {"1.1449", " 1.15"},   {"2.675", " 2.68"},
      {"19.995", " 20"},     {"99999.995", " 100000"},
      {"1E8", " 1E+08"},     {"123456.785", " 123456.8"},
  };
  expectMoney(cases);
}

TEST_F(RoundMoneyText, CutsNegativeAmountsTowardMinusInfinity) {
  const std::vector<MoneyCase> cases = {
      {"-5", "-5"},          {"-4.99", "-4.99"},     {"-5.005", "-5"},       {"-12.3448", "-12.34"},
      {"-12.345", "-12.34"}, {"-12.3451", "-12.34"}, {"-12.3452", "-12.35"}, {"-12.35", "-12.35"},
      {"-0.001", " 0"},      {"-0.0051", " 0"},      {"-0.006", "-0.01"},    {"-1000", "-1000"},
  };
  expectMoney(cases);
}

TEST_F(AddAdjustment, SumsInSinglePrecisionAndRoundsToCents) {
  EXPECT_EQ(addAdjustment("10", "+5"), 15.0f);
  EXPECT_EQ(addAdjustment("10", "-15"), -5.0f);
  EXPECT_EQ(addAdjustment("", ""), 0.0f);
  EXPECT_EQ(addAdjustment("0.1", "+0.2"), 0.1f + 0.2f);

  const std::vector<AdjustmentCase> cases = {
      {"10", "+5", " 15"},
      {"10", "-15", "-5"},
      {"12.34", "+0.01", " 12.35"},
      {"0.1", "+0.2", " 0.3"},
      {"  ", "+7.5", " 7.5"},
      {"10", "-10", " 0"},
      {"19.99", "+0.01", " 20"},
      {"-3.5", "-1.25", "-4.75"},
      {"1000000", "+0.01", " 1000000"},
      {"10.00      ", "-0.333", " 9.67"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundMoneyText(numberText(addAdjustment(c.current, c.typed))), c.expected)
        << c.current << " " << c.typed;
  }
}

TEST(WholeNumberOf, DigitsOnlyWithBlanksAround) {
  EXPECT_EQ(wholeNumberOf("0"), 0);
  EXPECT_EQ(wholeNumberOf(" 12 "), 12);
  EXPECT_EQ(wholeNumberOf("000007"), 7);
  EXPECT_EQ(wholeNumberOf("999999999"), 999999999);
  for (const char* refused : {"", "   ", "-1", "+1", "1.5", "1/2", "1 2", "12A", "1000000000"}) {
    EXPECT_EQ(wholeNumberOf(refused), std::nullopt) << "\"" << refused << "\"";
  }
}

}  // namespace
