// The deletion step of DELETE RECORDS: the found record is shown for confirmation and, on "Y",
// marked deleted in place.
#pragma once

#include "console/console.h"
#include "filecab/filecab_state.h"

// Shows the first five fields of the record in the buffer (record n of the data file) and asks
// "IS THIS THE RIGHT ONE (Y/N)? ". "Y" fills every field with "z", the deletion mark, and
// writes the record back at its place; any other letter changes nothing. Returns to the caller,
// which goes back to the main menu.
void verifyDeletion(Console& con, FileCabState& state, long n);

// Fills every field of the record in the buffer with the deletion mark "z".
void markDeleted(FileCabState& state);
