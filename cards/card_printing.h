// The printing of "PRINT CARDS": one stored card as its print job, for the screen and the
// command line.
#pragma once

#include "cards/card_files.h"
#include "printing/printer.h"

// The card's page (one printer line, which the printer folds), an empty line, the keywords and
// the values at their columns, and a rule. The job stays open: the screen asks about the form
// feed before it ends it.
void printCardItems(Printer& printer, const CardRecord& card);
// Ends the job of a printed card, with a form feed first when one is wanted.
void endCardJob(Printer& printer, bool formFeed);
