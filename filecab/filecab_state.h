// The program-wide state of the file cabinet: the current database and report, the menu key,
// the last search field and the four file slots, plus the record buffer of the data file.
#pragma once

#include <string>
#include <vector>

#include "filecab/field_def.h"
#include "storage/file_lock.h"
#include "storage/files.h"

struct FieldView {
  int offset = 0;  // from 0, in the record buffer
  int length = 0;
};

struct FileCabState {
  std::string currentDatabase;  // without extension; offered at every database prompt
  char menuKey = 0;             // the main-menu key of the running function
  std::string lastSearchField;  // the last search field number, as typed
  std::string currentReport;    // without extension; offered at every report name prompt

  RecordFile layoutFile;  // slot 1: the layout, database + ".KV1"
  RecordFile dataFile;    // slot 2: the data, database + ".KV2"
  RecordFile reportFile;  // slot 3: a report definition
  RecordFile workFile;    // slot 4: Zap's work file, database + ".TMP"
  // The lock of the current database's data file, taken by the database choice of a function
  // and held until the main menu, while its files are closed and opened again and while SORTER
  // works on them.
  FileLock databaseLock;
  // The lock of the report definition being edited, held until the main menu: a report belongs
  // to no database, so a program on another database could edit it too.
  FileLock reportLock;

  // Set by openLayout.
  int fieldCount = 0;
  // Set by openData.
  std::vector<FieldDef> fields;      // fields 1..fieldCount at index 0..fieldCount-1
  int recordLength = 0;
  long recordCount = 0;
  std::string recordBuffer;          // the current record
  std::vector<FieldView> recordFields;  // field k at index k-1
  // Set by openReport.
  int lineCount = 0;

  void closeAllFiles();
};
