// The arithmetic of a report: the expression of a calculated (C) or math-total (M) line, the
// pictures values are printed with, and the ordering of dates for ranges. Pure functions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Field k of the record being reported, as its text (a number outside the layout reads as an
// empty text, which is 0).
using FieldTextOf = std::function<std::string(int)>;

struct Calculation {
  double value = 0;     // the accumulator at the end
  std::string picture;  // the format characters of the expression, in their order
  bool divisionByZero = false;
};

// Works out an expression as stored ("#,###.##+F3-F9+6="): only the characters up to the first
// "=" count; "#", ",", "." and blanks are taken out into the picture wherever they stand; the
// rest is read strictly from left to right from 0, each operand (a whole number, or F and a
// field number) joined to the result by the operator before it. An operand without an operator
// before it joins nothing. A division by 0 ends the work with divisionByZero set.
Calculation calculate(std::string_view expression, const FieldTextOf& fieldText);

// The picture of a math-total line: the leading run of "#", "," and "." of its text.
std::string leadingPicture(std::string_view text);
// The picture of a numeric field: its layout format up to and including its first blank; a
// format without a blank is used whole.
std::string fieldPicture(std::string_view format);
// The value as a picture lays it out; a picture without a "#" has no place for digits, and the
// value is then printed as its plain number text.
std::string pictureText(double value, std::string_view picture);

// A date as typed ("12-31-1990", month-day-year) rearranged so that dates compare as texts:
// its last four characters, its first two, then the two from the fourth ("19901231").
std::string sortableDate(std::string_view date);
// True when a typed date bound is complete: two, two and four digits in the mask "99-99-9999".
bool isCompleteDate(std::string_view date);
