#include "cards/formula.h"

#include "base/numbers.h"
#include "console/services.h"

namespace {

constexpr const char* RESULT_PICTURE = "##,###,###.##";

bool isOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/';
}

// Combines the operand with the total and empties the operand; an operand that is empty or
// reads 0 leaves the total unchanged.
void applyOperator(char op, std::string& operand, double& total) {
  double v = numberValue(operand);
  operand.clear();
  if (v == 0) return;
  switch (op) {
    case '+':
      total += v;
      break;
    case '-':
      total -= v;
      break;
    case '*':
      total *= v;
      break;
    case '/':
      total /= v;
      break;
  }
}

// The value number that the character after an "F" names: "1"-"9", "0" for 10; 0 for none.
int valueNumber(char d) {
  if (d < '0' || d > '9') return 0;
  return d == '0' ? 10 : d - '0';
}

}  // namespace

double evaluateFormula(std::string_view formula, const CardValueText& value) {
  std::string f = trimRight(formula);
  double total = 0;
  std::string operand;
  char pending = '+';
  size_t i = 0;
  if (!f.empty() && isOperator(f[0])) {
    pending = f[0];
    i = 1;
  }
  for (; i < f.size(); ++i) {
    char c = f[i];
    if (isOperator(c)) {
      applyOperator(pending, operand, total);
      pending = c;
    } else if (c == 'F') {
      int k = i + 1 < f.size() ? valueNumber(f[++i]) : 0;
      operand = k > 0 ? std::string(value(k)) : std::string();
      applyOperator(pending, operand, total);
    } else {
      operand += c;
    }
  }
  applyOperator(pending, operand, total);
  return total;
}

std::string formulaResultText(double result) {
  return formatPicture(result, RESULT_PICTURE);
}
