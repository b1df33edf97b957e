#include "filecab/transfer_layout.h"

#include <algorithm>

#include "console/services.h"
#include "filecab/database_files.h"
#include "storage/files.h"
#include "transfer/command_line.h"

std::vector<TransferField> openTransferLayout(FileCabState& state, RecordAccess access) {
  std::string layoutName = layoutFileName(state.currentDatabase);
  // Opening a layout creates it; an import or export must not leave an empty one behind.
  if (!fileExists(layoutName)) throw CommandLineError(layoutName + " not found: the database has no layout");
  openLayout(state, access);
  std::vector<TransferField> fields;
  int recordLength = 0;
  for (int k = 1; k <= state.fieldCount; ++k) {
    FieldDef def = readFieldDef(state, k);
    recordLength += std::max(def.lengthValue(), 0);
    if (!def.isField()) continue;
    TransferField field;
    field.number = k;
    field.def = def;
    field.storedHeading = trimRight(def.heading);
    field.heading = exportedValue(def.heading);
    fields.push_back(field);
  }
  if (fields.empty() || recordLength == 0) {
    state.closeAllFiles();
    throw CommandLineError(layoutName + " has no fields with room for data");
  }
  return fields;
}
