// The small text routines of fixed-width fields: padding, the last character above blank and
// trimming blanks.
#pragma once

#include <string>
#include <string_view>

std::string padRight(std::string_view text, int width);
// The position (from 1) of the last character above blank; 0 when there is none.
int lastNonBlank(std::string_view text);
std::string trimRight(std::string_view text);
std::string trimLeft(std::string_view text);
// Letters a-z made capitals, as every program's field editor delivers them.
std::string toCapitals(std::string_view text);
