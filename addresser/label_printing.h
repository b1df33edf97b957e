// The three layouts of "PRINT MAILING LABLES": one label across, envelopes and three labels
// across, printed for the records first to last of the session's address file with the margins
// and counts of the settings.
#pragma once

#include "addresser/addresser_state.h"
#include "console/console.h"

// Each prints the records first to last and ends the print job; it returns how many labels
// (or envelopes) it printed. What the screen does after it (the ENTER pause) is the caller's.

// One label across: the top lines once, then six lines per address at TAB1.
long printOneAcross(Console& con, AddresserState& state, long first, long last);
// Envelopes, one per address with a form feed, the return address first when it is wanted;
// with manual feed each envelope waits for "INSERT ENVELOPE" (F1 there stops) and is a print job
// of its own; with automatic feed all of them are one job.
long printEnvelopes(Console& con, AddresserState& state, long first, long last);
// Three labels across in condensed print, rows of six lines at TAB1, TAB2 and TAB3 with a form
// feed after every rowsPerPage rows.
long printThreeAcross(Console& con, AddresserState& state, long first, long last);

// Whether the range takes a record number: from the lowest (1 for the first record, the first
// for the last) to the record count.
bool takesRecordNumber(long n, long lowest, long count);
