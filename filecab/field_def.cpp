#include "filecab/field_def.h"

#include "base/numbers.h"

namespace {

std::string fit(std::string_view text, int width) {
  std::string out(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(width))));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace

FieldDef FieldDef::fromRecord(std::string_view record) {
  std::string bytes = fit(record, LAYOUT_RECORD_LENGTH);
  FieldDef def;
  def.heading = bytes.substr(0, HEADING_WIDTH);
  def.type = bytes.substr(20, 1);
  def.length = bytes.substr(21, LENGTH_WIDTH);
  def.format = bytes.substr(23, FORMAT_WIDTH);
  return def;
}

std::string FieldDef::toRecord() const {
  return fit(heading, HEADING_WIDTH) + fit(type, 1) + fit(length, LENGTH_WIDTH) +
         fit(format, FORMAT_WIDTH);
}

int FieldDef::lengthValue() const { return static_cast<int>(numberValue(length)); }

bool FieldDef::isField() const { return type == "C" || type == "N" || type == "D"; }

std::string layoutFileName(const std::string& database) { return database + ".KV1"; }
std::string dataFileName(const std::string& database) { return database + ".KV2"; }
