#include "filecab/report_output.h"

#include <string>

void ScreenOutput::moveToColumn(int column) {
  if (column <= 0) return;
  // After a text that filled the row the cursor rests past column 80, on the same row.
  if (con_.col() > column) con_.screen().newLine();
  int blanks = column - con_.col();
  if (blanks > 0) con_.print(std::string(static_cast<size_t>(blanks), ' '));
}
