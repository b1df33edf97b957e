// The pieces of "ENTER COMPANY NAMES" (the address screen of the main menu's "E"): the seven
// fields of the form, the reference area on the right, the duplicate check of a new address and
// the deletion step.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "addresser/address_record.h"
#include "addresser/addresser_state.h"
#include "console/console.h"

struct FormField {
  const char* label;  // printed at column 1 of labelRow; the input is on the row below
  int labelRow;
  std::string mask;
};

// The fields in record order.
const std::array<FormField, ADDRESS_FIELD_COUNT>& addressForm();

// Blanks 79 columns of a row from column 1.
void blankRow(Console& con, int row);
// Blanks the reference area: columns 40-75 of rows 7-15.
void blankReferenceArea(Console& con);
// Shows a record's fields at column 40 as the duplicate check and the deletion compare them:
// name on row 7, company 9, address 11, address 2 12, city 13, ZIP 14, telephone 15.
void showComparedRecord(Console& con, std::string_view record);

enum class DuplicateAnswer {
  None,       // no possible duplicate was confirmed: the address is saved
  Confirmed,  // "Y" to a possible duplicate: nothing is saved
  Exit,       // F1 at the question: back to the main menu, nothing saved
};

// Compares the entry values with every record of the file: a record whose company equals the
// entry's, or whose telephone equals the entry's when that has an area code beginning with
// 1-9, is shown and the user asked whether it is a duplicate.
DuplicateAnswer checkForDuplicates(Console& con, AddresserState& state);

// The deletion of record n after it has been chosen: the record is shown for confirmation and
// blanked on a second "Y". Returns false when the user leaves for the main menu ("N" to the
// first question), true when the address screen starts again.
bool deleteAddressStep(Console& con, AddresserState& state, long n);
