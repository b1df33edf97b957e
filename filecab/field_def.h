// One field of a database layout, in memory as in the 40-byte records of the ".KV1" file:
// heading (20), type (1), length (2, decimal text), format (17).
#pragma once

#include <string>
#include <string_view>

constexpr int MAX_FIELDS = 200;
// The longest field a layout can hold (a character field), and so the longest record a layout
// can describe: 200 fields of 79 bytes, 15,800.
constexpr int MAX_FIELD_LENGTH = 79;
constexpr int MAX_RECORD_LENGTH = MAX_FIELDS * MAX_FIELD_LENGTH;
constexpr int LAYOUT_RECORD_LENGTH = 40;
constexpr int HEADING_WIDTH = 20;
constexpr int LENGTH_WIDTH = 2;
constexpr int FORMAT_WIDTH = 17;

struct FieldDef {
  std::string heading = std::string(HEADING_WIDTH, ' ');
  std::string type = " ";
  std::string length = std::string(LENGTH_WIDTH, ' ');
  std::string format = std::string(FORMAT_WIDTH, ' ');

  static FieldDef fromRecord(std::string_view record);
  // The 40 bytes of the layout record; each member left-aligned, cut or blank-padded.
  std::string toRecord() const;
  // The value of the length text (blanks give 0).
  int lengthValue() const;
  // True when the type is "C", "N" or "D"; any other byte marks a slot without a field.
  bool isField() const;
};

std::string layoutFileName(const std::string& database);
std::string dataFileName(const std::string& database);
