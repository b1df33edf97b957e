// The three layouts of "PRINT MAILING LABLES": one label across, envelopes and three labels
// across, printed for the records first to last of the session's address file with the margins
// and counts of the settings.
#pragma once

#include "addresser/addresser_state.h"
#include "console/console.h"

// One label across: the top lines once, then six lines per address at TAB1; ENTER pause at the
// end.
void printOneAcross(Console& con, AddresserState& state, long first, long last);
// Envelopes, one per address with a form feed, the return address first when it is wanted;
// with manual feed each envelope waits for "INSERT ENVELOPE" (F1 there stops) and is a print job
// of its own. ENTER pause at the end.
void printEnvelopes(Console& con, AddresserState& state, long first, long last);
// Three labels across in condensed print, rows of six lines at TAB1, TAB2 and TAB3 with a form
// feed after every rowsPerPage rows. No pause at the end.
void printThreeAcross(Console& con, AddresserState& state, long first, long last);
