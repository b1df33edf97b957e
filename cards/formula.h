// The calculation of a report's "C" lines: a formula such as "+F1*F2-5" read left to right
// without precedence over the ten numeric values of a card.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The stored text of value k (1-10) of the card being printed.
using CardValueText = std::function<std::string_view(int k)>;

// Works the formula out: operators "+", "-", "*", "/" and operands that are either constants
// (digits, ".", blanks) or "F" and a digit, value 1-9 and "0" for 10. Each operand is combined
// with the total by the operator before it as soon as it is complete; an operand that is empty
// or reads 0 leaves the total as it is (so a missing value is skipped and nothing is divided by
// zero). A formula that does not begin with an operator is read as if it began with "+".
double evaluateFormula(std::string_view formula, const CardValueText& value);

// The result as a report prints it: "##,###,###.##", 13 characters, two decimals.
std::string formulaResultText(double result);
