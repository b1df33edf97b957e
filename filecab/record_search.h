// Finding a record of the data file: the binary searches on one field of a file sorted on that
// field, and the search screen of UPDATE RECORDS and DELETE RECORDS that asks for the field and
// the data.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "filecab/database_files.h"
#include "filecab/filecab_state.h"

struct SearchResult {
  bool found = false;
  long record = 0;  // the record found, 0 when nothing was found
};

// How a search brings record n of the data file into the record buffer. The screens use
// readRecord; a test may pass a reader that watches which records are read.
using RecordReader = std::function<void(FileCabState&, long)>;

// Binary search on the numeric value of field k for the value of the typed text. Record 1 is
// tested first, because the halving below never reaches it; then the halving runs between 0 and
// recordCount. The file must be sorted on the field. When found, the record is in the buffer.
SearchResult searchNumeric(FileCabState& state, int k, std::string_view typed,
                           const RecordReader& reader = readRecord);

// The same search on the bytes of field k: the typed text is blank-padded to the field's length
// and compared byte by byte as unsigned values.
SearchResult searchText(FileCabState& state, int k, std::string_view typed,
                        const RecordReader& reader = readRecord);

enum class SearchOutcome {
  Found,     // the record found is in the buffer
  MainMenu,  // F1
  Restart,   // F2 on the field number: the files are closed, the screen starts again
};

// The search screen: asks for the field number and the data, and searches until a record is
// found or the user leaves. A notice (such as "Item saved.") is shown on row 23 until the
// field number input ends. On Found, *found holds the record number.
SearchOutcome findRecord(Console& con, FileCabState& state, const std::string& title,
                         const std::string& notice, long& found);
