#include "filecab/report_ranges.h"

#include "filecab/database_files.h"
#include "filecab/report_calculation.h"

FieldDef rangeLayoutField(FileCabState& state, int k) {
  openLayout(state);
  FieldDef def = k >= 1 && k <= state.fieldCount ? readFieldDef(state, k) : FieldDef{};
  state.layoutFile.close();
  return def;
}

bool takesRange(FileCabState& state, int k) {
  FieldDef def = rangeLayoutField(state, k);
  return k >= 1 && k <= MAX_FIELDS && def.isField() && def.lengthValue() > 0;
}

std::string boundMask(const FieldDef& def) {
  if (def.type == "D") return "99-99-9999";
  return std::string(static_cast<size_t>(def.lengthValue()), def.type == "N" ? '9' : 'X');
}

std::optional<std::string> acceptedBound(const FieldDef& def, const FieldResult& answer) {
  if (answer.exitKey != ExitKey::Accept) return std::nullopt;
  if (def.type == "D" && !isCompleteDate(answer.text)) return std::nullopt;
  return answer.text;
}
