#include "filecab/report_calculation.h"

#include <cctype>
#include <cmath>

#include "base/numbers.h"
#include "filecab/report_file.h"

namespace {

bool isPictureCharacter(char c) {
  return c == ',' || c == '#' || c == '.' || c == ' ';
}
bool isOperator(char c) {
  return c == '*' || c == '/' || c == '+' || c == '-' || c == '=';
}

}  // namespace

Calculation calculate(std::string_view expression, const FieldTextOf& fieldText) {
  Calculation result;
  size_t end = expression.find('=');
  // Without an "=" nothing of the text is used.
  std::string_view used = end == std::string_view::npos ? "" : expression.substr(0, end + 1);
  char pending = 0;
  std::string operand;
  bool isField = false;
  for (char c : used) {
    if (isPictureCharacter(c)) {
      result.picture += c;
      continue;
    }
    if (c == 'F') isField = true;
    if (!isOperator(c)) {
      operand += c;
      continue;
    }
    if (isField) {
      operand =
          fieldText(lenientWholeNumber(std::string_view(operand).substr(operand.empty() ? 0 : 1)));
      isField = false;
    }
    double value = numberValue(operand);
    switch (pending) {
      case '+':
        result.value += value;
        break;
      case '-':
        result.value -= value;
        break;
      case '*':
        result.value *= value;
        break;
      case '/':
        if (value == 0) {
          result.divisionByZero = true;
          return result;
        }
        result.value /= value;
        break;
      default:
        break;
    }
    pending = c;
    operand.clear();
  }
  return result;
}

std::string leadingPicture(std::string_view text) {
  size_t end = text.find_first_not_of("#,.");
  return std::string(text.substr(0, end));
}

std::string fieldPicture(std::string_view format) {
  size_t blank = format.find(' ');
  return std::string(blank == std::string_view::npos ? format : format.substr(0, blank + 1));
}

std::string pictureText(double value, std::string_view picture) {
  if (picture.find('#') == std::string_view::npos) return numberText(value);
  return formatPicture(value, picture);
}

std::string sortableDate(std::string_view date) {
  std::string_view year = date.substr(date.size() < 4 ? 0 : date.size() - 4);
  std::string_view month = date.substr(0, 2);
  std::string_view day = date.size() > 3 ? date.substr(3, 2) : std::string_view();
  return std::string(year) + std::string(month) + std::string(day);
}

bool isCompleteDate(std::string_view date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
  }
  return true;
}
