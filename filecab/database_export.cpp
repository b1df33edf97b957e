// TOLVFILE --export: the records of a database as CSV.
#include "filecab/database_files.h"
#include "filecab/database_transfer.h"
#include "filecab/transfer_layout.h"
#include "storage/files.h"
#include "transfer/csv.h"

std::string exportDatabaseCsv(FileCabState& state) {
  std::vector<TransferField> fields = openTransferLayout(state, RecordAccess::ReadOnly);
  std::vector<std::string> row;
  for (const TransferField& field : fields) row.push_back(field.heading);
  std::string csv = csvLine(row);
  std::string dataName = dataFileName(state.currentDatabase);
  if (!fileExists(dataName)) {
    state.closeAllFiles();
    return csv;
  }
  openData(state, RecordAccess::ReadOnly);
  requireWholeRecords(state.dataFile);
  for (long n = 1; n <= state.recordCount; ++n) {
    readRecord(state, n);
    if (recordIsDeleted(state)) continue;
    for (size_t i = 0; i < fields.size(); ++i) row[i] = exportedValue(fieldText(state, fields[i].number));
    csv += csvLine(row);
  }
  state.closeAllFiles();
  return csv;
}
