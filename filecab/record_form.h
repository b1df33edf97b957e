// The record form of ENTER RECORDS and UPDATE RECORDS: one field of the current record at a
// time, with the function keys that move between fields and records, the "+"/"-" adjustment
// of a figure, and writing the record.
#pragma once

#include <string>

#include "console/console.h"
#include "filecab/filecab_state.h"

// Shown on row 23 of the screen that follows a written record.
constexpr const char* ITEM_SAVED_NOTICE = "Item saved.";

enum class FormEnd {
  MainMenu,  // F1: the record is not written
  Written,   // the record in the buffer is to be written at the record number
};

// Runs the form on the record whose bytes are in the buffer, from field 1. F2 and F5 may move to
// a neighbouring record of the file, so the record number is updated in place. A notice (such
// as "Item saved.") is shown on row 23 until the first input ends.
FormEnd runRecordForm(Console& con, FileCabState& state, const std::string& title, long& record,
                      const std::string& notice);

// Writes the buffer as record n of the data file and forces it to the disk, then closes the
// files and opens the layout and the data file again, so that recordCount and the buffer (all
// blanks) start afresh.
void saveRecord(FileCabState& state, long n);

// The text an adjustment stores: the value of the typed text (with its sign) added to the value
// of the field's current content as a 32-bit float, rounded to cents, without the sign
// position of a positive result ("10" and "+5" give "15", "10" and "-15" give "-5").
std::string adjustedFigure(const std::string& current, const std::string& typed);
