// The left-to-right calculation of a card report's "C" lines.
#include <gtest/gtest.h>

#include <array>

#include "cards/formula.h"

namespace {

// Card values as stored: 15 characters each.
struct Values {
  std::array<std::string, 10> text;
  explicit Values(std::array<const char*, 10> v) {
    for (size_t i = 0; i < 10; ++i)
      text[i] = std::string(v[i]) + std::string(15 - std::string(v[i]).size(), ' ');
  }
  CardValueText reader() const {
    return [this](int k) { return std::string_view(text.at(static_cast<size_t>(k - 1))); };
  }
};

}  // namespace

TEST(EvaluateFormula, CombinesLeftToRightOverTheCardValues) {
  // Value 1 = 10, value 2 = 4, value 3 blank, value 4 = 0, value 10 = 7; value 5 is text.
  Values card({"10", "4", "", "0", "1,250.00", "2.5E1", "-3", "", "", "7"});
  struct Case {
    const char* formula;
    double expected;
  };
  const std::vector<Case> cases = {
      {"+F1+F2", 14},       {"+F1-F2", 6}, {"+F1*F2", 40}, {"+F1/F2", 2.5},   {"+F1*2", 20},
      {"+F1-5", 5},         {"-F1", -10},  {"+F0", 7},     {"+F1*F2-F7", 43},  // no precedence: (10
                                                                               // * 4) - (-3)
      {"+F1*F3", 10},                    // a blank value leaves the total as it is
      {"+F1/F4", 10},                    // so does a zero: nothing is divided by zero
      {"+F1*F4+5", 15},                  // the zero operand does not swallow the constant after it
      {"+F1*F3+5", 15},     {"+F5", 1},  // "1,250.00" reads as its leading number
      {"+F6", 25},                       // an exponent is part of the number
      {"+ 2.5 * 4", 10},                 // blanks inside constants are read past
      {"F1+F2", 14},                     // no leading operator: read as if it began with "+"
      {"5*3", 15},          {"", 0},       {"+", 0},       {"+F1+F", 10},  // an "F" at the end
                                                                           // names no value
      {"+F1+FX+2", 12},  // nor does an "F" before a character that is no digit
      {"+F1*F2      ", 40},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(evaluateFormula(c.formula, card.reader()), c.expected) << c.formula;
  }
}

TEST(EvaluateFormula, ResultIsPrintedInThirteenColumnsWithTwoDecimals) {
  EXPECT_EQ(formulaResultText(14), "        14.00");
  EXPECT_EQ(formulaResultText(-10), "       -10.00");
  EXPECT_EQ(formulaResultText(2.5), "         2.50");
  EXPECT_EQ(formulaResultText(0), "         0.00");
  EXPECT_EQ(formulaResultText(1234567.891), " 1,234,567.89");
  EXPECT_EQ(formulaResultText(1234567.891).size(), 13u);
}
