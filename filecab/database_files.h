// Opening a database's layout and data files into their slots, and the record buffer with its
// field views.
#pragma once

#include <string>
#include <string_view>

#include "filecab/filecab_state.h"

// Opens the layout file of the current database as slot 1 (creating it empty when it does not
// exist) and sets fieldCount.
void openLayout(FileCabState& state, RecordAccess access = RecordAccess::ReadWrite);
// Field k (from 1) of the open layout.
FieldDef readFieldDef(FileCabState& state, int k);
// Writes field k of the open layout (k = fieldCount + 1 appends), then closes and reopens the
// layout so that fieldCount is recounted.
void storeFieldDef(FileCabState& state, int k, const FieldDef& def);

// With the layout open: reads the fields, sums their lengths into recordLength, opens the data
// file as slot 2 (creating it empty when needed), binds the field views and sets recordCount.
void openData(FileCabState& state, RecordAccess access = RecordAccess::ReadWrite);
// The byte position (from 1) of field k in a record.
int fieldColumn(const FileCabState& state, int k);

// Reads record n of the data file into the record buffer.
void readRecord(FileCabState& state, long n);
// Writes the record buffer as record n of the data file.
void writeRecord(FileCabState& state, long n);
// The bytes of field k of the current record.
std::string fieldText(const FileCabState& state, int k);
// Assigns field k of the current record: left-aligned, blank-padded, cut to its length.
void setFieldText(FileCabState& state, int k, std::string_view text);
// True when the current record carries the deletion mark: every byte a lower-case "z".
bool recordIsDeleted(const FileCabState& state);
