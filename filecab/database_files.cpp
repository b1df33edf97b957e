#include "filecab/database_files.h"

#include <algorithm>

#include "base/errors.h"

namespace {

constexpr int LOC_OPEN_LAYOUT = 2201;
constexpr int LOC_OPEN_DATA = 2301;

}  // namespace

void FileCabState::closeAllFiles() {
  layoutFile.close();
  dataFile.close();
  reportFile.close();
  workFile.close();
}

void openLayout(FileCabState& state, RecordAccess access) {
  state.layoutFile.open(layoutFileName(state.currentDatabase), LAYOUT_RECORD_LENGTH, LOC_OPEN_LAYOUT,
                        access);
  state.fieldCount = static_cast<int>(state.layoutFile.recordCount());
}

FieldDef readFieldDef(FileCabState& state, int k) {
  return FieldDef::fromRecord(state.layoutFile.read(k));
}

void storeFieldDef(FileCabState& state, int k, const FieldDef& def) {
  state.layoutFile.write(k, def.toRecord());
  // The field is on the disk before "Item stored." is shown.
  state.layoutFile.sync();
  state.layoutFile.close();
  openLayout(state);
}

void openData(FileCabState& state, RecordAccess access) {
  state.fields.clear();
  state.recordFields.clear();
  int offset = 0;
  for (int k = 1; k <= state.fieldCount; ++k) {
    FieldDef def = readFieldDef(state, k);
    int length = std::max(def.lengthValue(), 0);
    state.fields.push_back(def);
    state.recordFields.push_back(FieldView{offset, length});
    offset += length;
  }
  state.recordLength = offset;
  state.recordBuffer.assign(static_cast<size_t>(offset), ' ');
  state.dataFile.open(dataFileName(state.currentDatabase), std::max(offset, 1), LOC_OPEN_DATA, access);
  state.recordCount = offset > 0 ? state.dataFile.recordCount() : 0;
}

int fieldColumn(const FileCabState& state, int k) {
  if (k < 1 || k > static_cast<int>(state.recordFields.size())) return 1;
  return state.recordFields[k - 1].offset + 1;
}

void readRecord(FileCabState& state, long n) {
  state.recordBuffer = state.dataFile.read(n);
  state.recordBuffer.resize(static_cast<size_t>(state.recordLength), ' ');
}

void writeRecord(FileCabState& state, long n) {
  state.dataFile.write(n, state.recordBuffer);
}

std::string fieldText(const FileCabState& state, int k) {
  const FieldView& view = state.recordFields.at(k - 1);
  return state.recordBuffer.substr(view.offset, view.length);
}

void setFieldText(FileCabState& state, int k, std::string_view text) {
  const FieldView& view = state.recordFields.at(k - 1);
  std::string value(text.substr(0, std::min<size_t>(text.size(), view.length)));
  value.resize(view.length, ' ');
  state.recordBuffer.replace(view.offset, view.length, value);
}

bool recordIsDeleted(const FileCabState& state) {
  return !state.recordBuffer.empty() &&
         state.recordBuffer.find_first_not_of('z') == std::string::npos;
}
