// Number texts and pictures: the conversions between the decimal texts that every data file
// and screen holds and the numbers the programs compute with. Pure functions, no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the leading number of the text: leading blanks are skipped, then an optional
// "+" or "-", digits with at most one ".", and an optional exponent ("1E3", "2.5E-2"). The number
// ends at the first character that cannot continue it, a blank included. A text without any digit
// reads 0.
double numberValue(std::string_view text);

// The standard text of the value taken as a 32-bit float: a sign position (a blank for zero and
// positive values, "-" for negative ones), then the shortest digits of at most 7 significant
// digits that read back as the same float, or the nearest 7 digits where none do. Whole numbers
// below 10,000,000 are plain digits, values below 1 in magnitude have a "0" before the point,
// and larger values use an exponent ("1.234568E+07"). Infinities and not-a-number give "INF",
// "-INF" and "NAN" after the sign position.
std::string numberText(double value);

// The value laid out by a picture such as "#,###.##". The number field is the run of "#" with
// the "," among them and at most one "."; everything around it is copied as it stands. The value
// is rounded half away from zero to the field's decimals, grouped by threes when the field holds
// a ",", and right-aligned in the field's width. A value that does not fit is written in full
// with a "%" before it; a picture without a number field has its number placed after it that way.
std::string formatPicture(double value, std::string_view picture);

// The amount in the text rounded to two decimals: 0.0051 is added, the sum is written out as a
// number and read back, and then cut to two decimals toward minus infinity. The result is the
// standard text form of a number, sign position included ("12.3449" gives " 12.35", "-5"
// stays "-5").
std::string roundMoneyText(std::string_view text);

// The 32-bit float sum of the values of two number texts, as an entry adjustment ("+5" typed
// into a field holding "10") works it out.
float addAdjustment(std::string_view current, std::string_view typed);

// A number's text as a field of the given width offers it: without its sign blank when the text
// would not fit the field otherwise (" 10" in a two-digit field is offered as "10", " 12345" in a
// five-digit one as "12345"), so that typing over it leaves no stray digit beyond the field.
std::string fieldNumberText(std::string_view text, size_t width);

// The value of a text made only of digits (blanks around them allowed), as the prompts for a
// record number, a field number or a length take it; nothing for any other text (a sign, a
// point, a letter, more than nine digits), an empty one included.
std::optional<long> wholeNumberOf(std::string_view text);
