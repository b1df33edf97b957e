#include "base/numbers.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int MAX_SIGNIFICANT_DIGITS = 7;

// Values whose first digit stands at this power of ten or above are written with an exponent.
constexpr int FIRST_EXPONENT_FORM_POWER = 7;

// The amount added before an amount is cut to two decimals: the 32-bit float nearest 0.0051,
// used at double precision.
constexpr double MONEY_ROUNDING_ALLOWANCE = static_cast<double>(0.0051f);

constexpr int MONEY_DECIMALS = 2;

// The smallest magnitude that rounds to infinity as a 32-bit float: halfway between the largest
// float and the next power of two.
constexpr double FLOAT_OVERFLOW_THRESHOLD = 0x1.ffffffp127;

// A decimal number as a sign, its significant digits and the power of ten of the first digit:
// digits "12345" with exponent 1 stand for 12.345. The digits have no leading or trailing zeros;
// no digits at all stand for zero.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The value as a 32-bit float, rounded to nearest; magnitudes beyond the float range become
// infinities (a plain conversion would be undefined for them).
float toFloat(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  double magnitude = std::fabs(value);
  float sign = value < 0 ? -1.0f : 1.0f;
  if (magnitude >= FLOAT_OVERFLOW_THRESHOLD) return sign * std::numeric_limits<float>::infinity();
  if (magnitude > FLT_MAX) return sign * FLT_MAX;
  return static_cast<float>(value);
}

void dropTrailingZeros(DecimalNumber& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
}

// Reads the scientific form that std::to_chars writes ("-1.2345e+01").
DecimalNumber parseScientific(std::string_view text) {
  DecimalNumber number;
  size_t exponentMark = text.find('e');
  for (size_t pos = 0; pos < exponentMark; ++pos) {
    char c = text[pos];
    if (c == '-') number.negative = true;
    if (c >= '0' && c <= '9' && !(number.digits.empty() && c == '0')) number.digits += c;
  }
  dropTrailingZeros(number);
  std::string_view exponentText = text.substr(exponentMark + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), number.exponent);
  return number;
}

// The exact value of a finite float rounded to the given number of significant digits.
std::string scientificText(float value, int significantDigits) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                              std::chars_format::scientific, significantDigits - 1);
  return std::string(buffer, result.ptr);
}

// The digits of the standard text of a finite float: the fewest digits, at most seven, that read
// back as the same float, or seven digits when no such text exists.
DecimalNumber standardDigits(float value) {
  // Seven digits are the answer whether or not they read back, so only fewer are tried.
  for (int digits = 1; digits < MAX_SIGNIFICANT_DIGITS; ++digits) {
    std::string text = scientificText(value, digits);
    if (toFloat(numberValue(text)) == value) return parseScientific(text);
  }
  return parseScientific(scientificText(value, MAX_SIGNIFICANT_DIGITS));
}

// The shortest digits that identify the value: those of the 32-bit float when the value is one
// (so that 2.675 read into a float still counts as 2.675), those of the double otherwise.
DecimalNumber shortestDigits(double value) {
  char buffer[64];
  std::to_chars_result result;
  float asFloat = toFloat(value);
  if (static_cast<double>(asFloat) == value) {
    result = std::to_chars(buffer, buffer + sizeof buffer, asFloat, std::chars_format::scientific);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  }
  return parseScientific(std::string_view(buffer, result.ptr - buffer));
}

// The value of a decimal number as a double.
double decimalValue(const DecimalNumber& number) {
  if (number.digits.empty()) return 0.0;
  int lastDigitPower = number.exponent - static_cast<int>(number.digits.size()) + 1;
  std::string text = number.digits + "e" + std::to_string(lastDigitPower);
  double magnitude = numberValue(text);
  return number.negative ? -magnitude : magnitude;
}

// The digit of the number at the given power of ten.
char digitAt(const DecimalNumber& number, int power) {
  int index = number.exponent - power;
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[index];
}

// The digits before the point; empty for a number below 1 in magnitude.
std::string integerDigits(const DecimalNumber& number) {
  std::string digits;
  for (int power = number.exponent; power >= 0; --power) digits += digitAt(number, power);
  return digits;
}

// The given number of digits after the point.
std::string fractionDigits(const DecimalNumber& number, int decimals) {
  std::string digits;
  for (int power = -1; power >= -decimals; --power) digits += digitAt(number, power);
  return digits;
}

// Adds one unit of the last decimal kept to the magnitude.
void addLastDecimalUnit(DecimalNumber& number, int decimals) {
  int digitCount = number.exponent + decimals + 1;
  if (number.digits.empty() || digitCount <= 0) {
    number.digits = "1";
    number.exponent = -decimals;
    return;
  }
  number.digits.resize(digitCount, '0');
  int index = digitCount - 1;
  while (index >= 0 && number.digits[index] == '9') number.digits[index--] = '0';
  if (index >= 0) {
    ++number.digits[index];
  } else {
    number.digits.insert(number.digits.begin(), '1');
    ++number.exponent;
  }
  dropTrailingZeros(number);
}

// Keeps the given number of decimals and tells what the first digit dropped was ('0' if none).
char cutToDecimals(DecimalNumber& number, int decimals) {
  int keep = number.exponent + decimals + 1;
  if (keep >= static_cast<int>(number.digits.size())) return '0';
  char firstDropped = digitAt(number, -decimals - 1);
  number.digits.resize(std::max(keep, 0));
  dropTrailingZeros(number);
  return firstDropped;
}

// Rounds the number to the given decimals, halfway cases away from zero.
void roundToDecimals(DecimalNumber& number, int decimals) {
  if (cutToDecimals(number, decimals) >= '5') addLastDecimalUnit(number, decimals);
}

// Cuts the number to the given decimals toward minus infinity.
void floorToDecimals(DecimalNumber& number, int decimals) {
  size_t digitCount = number.digits.size();
  cutToDecimals(number, decimals);
  bool cutSomething = number.digits.size() < digitCount;
  if (number.negative && cutSomething) addLastDecimalUnit(number, decimals);
}

// The plain form of a number without sign: "12.5", "0.001", "1234567".
std::string plainText(const DecimalNumber& number) {
  std::string integerPart = integerDigits(number);
  if (integerPart.empty()) integerPart = "0";
  int decimals = static_cast<int>(number.digits.size()) - number.exponent - 1;
  if (decimals <= 0) return integerPart;
  return integerPart + "." + fractionDigits(number, decimals);
}

// The exponent form of a number without sign: "1.234568E+07".
std::string exponentText(const DecimalNumber& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  int power = std::abs(number.exponent);
  text += number.exponent < 0 ? "E-" : "E+";
  if (power < 10) text += "0";
  return text + std::to_string(power);
}

// The name of a value that is not a finite number, with its sign.
std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// The extent of the leading number of a text.
struct NumberScan {
  bool hasDigits = false;
  bool negative = false;
  size_t mantissaStart = 0;  // the first character after the sign
  size_t end = 0;            // the first character that does not belong to the number
};

size_t skipDigits(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  return pos;
}

// Where an exponent after the mantissa ends; at the mantissa's end when there is no complete one
// (an "E" without digits after it does not belong to the number).
size_t exponentEnd(std::string_view text, size_t mantissaEnd) {
  if (mantissaEnd >= text.size() || (text[mantissaEnd] != 'E' && text[mantissaEnd] != 'e')) {
    return mantissaEnd;
  }
  size_t digitsStart = mantissaEnd + 1;
  if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-')) {
    ++digitsStart;
  }
  size_t digitsEnd = skipDigits(text, digitsStart);
  return digitsEnd > digitsStart ? digitsEnd : mantissaEnd;
}

NumberScan scanNumber(std::string_view text) {
  NumberScan scan;
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return scan;
  if (text[pos] == '+' || text[pos] == '-') scan.negative = text[pos++] == '-';
  scan.mantissaStart = pos;
  size_t integerEnd = skipDigits(text, pos);
  size_t mantissaEnd = integerEnd;
  if (mantissaEnd < text.size() && text[mantissaEnd] == '.') {
    mantissaEnd = skipDigits(text, mantissaEnd + 1);
  }
  scan.hasDigits = integerEnd > pos || mantissaEnd > integerEnd + 1;
  scan.end = scan.hasDigits ? exponentEnd(text, mantissaEnd) : pos;
  return scan;
}

// The power of ten of the first significant digit of a scanned number without sign, such as
// "0.05E-400"; the exponent is taken only as far as it can matter.
int leadingPower(std::string_view number) {
  size_t exponentMark = std::min(number.find_first_of("Ee"), number.size());
  std::string_view mantissa = number.substr(0, exponentMark);
  size_t point = std::min(mantissa.find('.'), mantissa.size());
  size_t firstSignificant = mantissa.find_first_of("123456789");
  if (firstSignificant == std::string_view::npos) return 0;
  int power = firstSignificant < point ? static_cast<int>(point - firstSignificant) - 1
                                       : -static_cast<int>(firstSignificant - point);
  int exponent = 0;
  bool negativeExponent = false;
  for (size_t pos = exponentMark + 1; pos < number.size(); ++pos) {
    if (number[pos] == '-') negativeExponent = true;
    if (number[pos] >= '0' && number[pos] <= '9') {
      exponent = std::min(exponent * 10 + (number[pos] - '0'), 100000);
    }
  }
  return power + (negativeExponent ? -exponent : exponent);
}

// Where the number field of a picture lies and what it holds.
struct NumberField {
  size_t start = 0;
  size_t width = 0;
  bool hasPoint = false;
  bool hasIntegerPositions = false;
  bool grouped = false;
  int decimals = 0;
};

NumberField findNumberField(std::string_view picture) {
  NumberField field;
  size_t firstHash = picture.find('#');
  if (firstHash == std::string_view::npos) {
    field.start = picture.size();
    return field;
  }
  size_t start = firstHash > 0 && picture[firstHash - 1] == '.' ? firstHash - 1 : firstHash;
  size_t pos = start;
  while (pos < picture.size() && (picture[pos] == '#' || picture[pos] == ',')) ++pos;
  size_t integerEnd = pos;
  if (pos < picture.size() && picture[pos] == '.') {
    field.hasPoint = true;
    ++pos;
    while (pos < picture.size() && picture[pos] == '#') ++pos;
    field.decimals = static_cast<int>(pos - integerEnd - 1);
  } else {
    // Commas after the last "#" are not among the positions; they are copied as they stand.
    while (pos > start && picture[pos - 1] == ',') --pos;
    integerEnd = pos;
  }
  std::string_view integerPositions = picture.substr(start, integerEnd - start);
  field.start = start;
  field.width = pos - start;
  field.hasIntegerPositions = !integerPositions.empty();
  field.grouped = integerPositions.find(',') != std::string_view::npos;
  return field;
}

// The integer digits with a comma between groups of three.
std::string groupByThousands(const std::string& digits) {
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The value as the number field shows it, before alignment.
std::string fieldText(double value, const NumberField& field) {
  DecimalNumber number = shortestDigits(value);
  roundToDecimals(number, field.decimals);
  std::string integerPart = integerDigits(number);
  if (field.grouped) integerPart = groupByThousands(integerPart);
  if (integerPart.empty() && (field.hasIntegerPositions || !field.hasPoint)) integerPart = "0";
  std::string text = number.negative && !number.digits.empty() ? "-" : "";
  text += integerPart;
  if (field.hasPoint) text += "." + fractionDigits(number, field.decimals);
  return text;
}

}  // namespace

double numberValue(std::string_view text) {
  NumberScan scan = scanNumber(text);
  if (!scan.hasDigits) return 0.0;
  std::string_view unsignedNumber = text.substr(scan.mantissaStart, scan.end - scan.mantissaStart);
  const char* first = unsignedNumber.data();
  double magnitude = 0.0;
  auto result = std::from_chars(first, first + unsignedNumber.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: too large reads as infinity, too small as zero.
    magnitude = leadingPower(unsignedNumber) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return scan.negative ? -magnitude : magnitude;
}

std::string numberText(double value) {
  float asFloat = toFloat(value);
  std::string sign = asFloat < 0.0f ? "-" : " ";
  if (std::isnan(asFloat)) return " NAN";
  if (std::isinf(asFloat)) return sign + "INF";
  if (asFloat == 0.0f) return " 0";
  DecimalNumber number = standardDigits(asFloat);
  if (number.exponent >= FIRST_EXPONENT_FORM_POWER) return sign + exponentText(number);
  return sign + plainText(number);
}

std::string formatPicture(double value, std::string_view picture) {
  NumberField field = findNumberField(picture);
  // A value that is not a finite number never fits: it is marked like one that is too wide.
  std::string text = std::isfinite(value) ? fieldText(value, field) : nonFiniteText(value);
  if (text.size() > field.width || !std::isfinite(value)) {
    text = "%" + text;
  } else {
    text.insert(0, field.width - text.size(), ' ');
  }
  return std::string(picture.substr(0, field.start)) + text +
         std::string(picture.substr(field.start + field.width));
}

std::string roundMoneyText(std::string_view text) {
  float written = toFloat(numberValue(text) + MONEY_ROUNDING_ALLOWANCE);
  if (!std::isfinite(written)) return numberText(written);
  DecimalNumber amount = standardDigits(written);
  floorToDecimals(amount, MONEY_DECIMALS);
  return numberText(decimalValue(amount));
}

float addAdjustment(std::string_view current, std::string_view typed) {
  return toFloat(numberValue(current)) + toFloat(numberValue(typed));
}

std::string fieldNumberText(std::string_view text, size_t width) {
  if (text.size() > width && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

std::optional<long> wholeNumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Nine digits at most, so the value always fits.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
