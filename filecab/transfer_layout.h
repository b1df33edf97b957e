// The part of a database layout that export and import work with: the fields, in layout order,
// with their headings as a CSV header names them.
#pragma once

#include <string>
#include <vector>

#include "filecab/field_def.h"
#include "filecab/filecab_state.h"

struct TransferField {
  int number = 0;             // the field's number in the layout, from 1
  FieldDef def;
  std::string storedHeading;  // the heading without its trailing blanks, code page 437
  std::string heading;        // the same as UTF-8, as the header row shows it
};

// Opens the layout of the current database and returns its fields (the slots of type C, N or
// D). A database without a layout file, without fields or with records of no bytes is a
// CommandLineError; no file is created. An export opens the layout for reading only.
std::vector<TransferField> openTransferLayout(FileCabState& state,
                                              RecordAccess access = RecordAccess::ReadWrite);
