// The arithmetic of report lines: expressions worked strictly from left to right, the pictures
// taken from expressions, formats and math lines, and the ordering of date bounds.
#include "filecab/report_calculation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Fields 1-3 of a record; any other number is no field and reads as an empty text.
FieldTextOf fieldsOf(const std::map<int, std::string>& fields) {
  return [fields](int k) {
    auto it = fields.find(k);
    return it == fields.end() ? std::string() : it->second;
  };
}

}  // namespace

TEST(ReportCalculation, ExpressionsAreWorkedFromLeftToRight) {
  struct Case {
    const char* expression;
    std::map<int, std::string> fields;
    double value;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {"#,###.##+F3-F9+6=", {{3, "10      "}, {9, "4"}}, 12, "#,###.##"},
      {"#,###.##-F2=", {{2, "12.5"}}, -12.5, "#,###.##"},
      {"#,###.##+F2*F3/100=", {{2, "3"}, {3, "50"}}, 1.5, "#,###.##"},
      {"#,###.##+F2/F3=", {{2, "10"}, {3, "-4"}}, -2.5, "#,###.##"},
      // No precedence: 2 + 3, times 4.
      {"##+2+3*4=", {}, 20, "##"},
      // An operand with no operator before it joins nothing.
      {"#,###.##F3=", {{3, "10"}}, 0, "#,###.##"},
      {"#,###.##+*F2/F3=", {{2, "7"}, {3, "5"}}, 0, "#,###.##"},
      // Format characters stand wherever they are; a "." belongs to the picture, so 1.5 is 15.
      {"#.##+1.5=", {}, 15, "#.##."},
      {"## +1=", {}, 1, "## "},
      {"+F2= ##", {{2, "8"}}, 8, ""},
      // Nothing after the first "=" counts, and without one nothing counts at all.
      {"#+2=+5=", {}, 2, "#"},
      {"#,###.##+F2", {{2, "8"}}, 0, ""},
      // A field number that names no field reads 0, so does a letter after F.
      {"#+F999+1=", {}, 1, "#"},
      {"#+3F4=", {{4, "9"}}, 0, "#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Calculation result = calculate(c.expression, fieldsOf(c.fields));
    EXPECT_FALSE(result.divisionByZero);
    EXPECT_DOUBLE_EQ(result.value, c.value);
    EXPECT_EQ(result.picture, c.picture);
  }
}

TEST(ReportCalculation, DivisionByZeroEndsTheWork) {
  Calculation result = calculate("#,###.##+F2/F3=", fieldsOf({{2, "10"}, {3, "0"}}));
  EXPECT_TRUE(result.divisionByZero);
  // A field of blanks reads 0 too.
  EXPECT_TRUE(calculate("#+F2/F3+1=", fieldsOf({{2, "10"}, {3, "        "}})).divisionByZero);
  EXPECT_FALSE(calculate("#+F2*F3+1=", fieldsOf({{2, "10"}, {3, "0"}})).divisionByZero);
}

TEST(ReportCalculation, Pictures) {
  EXPECT_EQ(leadingPicture("#,###.##+="), "#,###.##");
  EXPECT_EQ(leadingPicture("+="), "");
  EXPECT_EQ(leadingPicture("###.#X##"), "###.#");

  EXPECT_EQ(fieldPicture("#,###.## ########"), "#,###.## ");
  EXPECT_EQ(fieldPicture("##,###,###,###.##"), "##,###,###,###.##") << "no blank: used whole";
  EXPECT_EQ(fieldPicture(std::string(17, ' ')), " ");

  EXPECT_EQ(pictureText(1234.5, "#,###.##"), "1,234.50");
  EXPECT_EQ(pictureText(1234.5, "#,###.## "), "1,234.50 ");
  // Without a "#" there is no place for digits: the plain number text.
  EXPECT_EQ(pictureText(1234.5, " "), " 1234.5");
  EXPECT_EQ(pictureText(-2, ""), "-2");
}

TEST(ReportCalculation, DatesCompareAsYearMonthDay) {
  EXPECT_EQ(sortableDate("12-31-1990"), "19901231");
  EXPECT_LT(sortableDate("12-31-1989"), sortableDate("01-01-1990"));
  EXPECT_EQ(sortableDate(""), "");
  EXPECT_TRUE(isCompleteDate("01-01-1990"));
  for (const char* incomplete : {"", "01-01-199", "1--01-1990", "01/01/1990", "01-01-19-0"}) {
    EXPECT_FALSE(isCompleteDate(incomplete)) << incomplete;
  }
}
