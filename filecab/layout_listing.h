// The listing of a database layout, on the screen (F3 in the layout editor) or on the printer
// (F4), and the column positions that the listing shares with the editor's screen.
#pragma once

#include <string>

#include "console/console.h"
#include "filecab/field_def.h"
#include "filecab/filecab_state.h"

// Where the column heads stand, on the editor's row 12 and in the listing.
constexpr int HEAD_NUMBER_COLUMN = 1;
constexpr int HEAD_HEADING_COLUMN = 10;
constexpr int HEAD_TYPE_COLUMN = 33;
constexpr int HEAD_LENGTH_COLUMN = 42;
constexpr int HEAD_FORMAT_COLUMN = 50;

// Where the members of a field stand, on the editor's row 14 and in the listing.
constexpr int FIELD_NUMBER_COLUMN = 1;
constexpr int FIELD_HEADING_COLUMN = 10;
constexpr int FIELD_TYPE_COLUMN = 35;
constexpr int FIELD_LENGTH_COLUMN = 45;
constexpr int FIELD_FORMAT_COLUMN = 50;

// The pictures of a field number and a field length.
constexpr const char* FIELD_NUMBER_PICTURE = "#####";
constexpr const char* FIELD_LENGTH_PICTURE = "##";

// "KORVATH DATABASE SYSTEM", the database and the date and time: the first line of the layout
// and report listings.
std::string listingHeadingLine(Console& con, const std::string& database);
// True when the key waiting on the keyboard, if any, asks to stop a listing ("S" or "s"). The
// check does not wait, so a long listing is not slowed down between its lines.
bool stopRequested(Console& con);

// "FIELD #", "HEADING", "TYPE", "LENGTH" and "FORMAT" at their columns.
std::string layoutColumnLine();
// Field k with its heading, type, length and format at their columns.
std::string layoutFieldLine(int k, const FieldDef& def);

// Lists fields 1..fieldCount of the open layout on a cleared screen, pausing after each full
// page; an "S" found on the keyboard before a field line makes that line the last. Ends with
// the total record length and a pause.
void showLayoutListing(Console& con, FileCabState& state);
// The same listing on the printer, with form feeds between pages and after the total; the
// print job is ended. A printer that is not ready raises RuntimeError.
void printLayoutListing(Console& con, FileCabState& state);
