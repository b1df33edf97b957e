// TOLVFILE's command-line modes: a database's records out as CSV and CSV rows in, through the
// layout and data file routines that the screens use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "filecab/filecab_state.h"
#include "transfer/command_line.h"

// The CSV text of the current database: a header row of the field headings without their
// trailing blanks, then one row per record that is not deleted, each field without its padding.
// A database without a layout, or a data file that does not match its layout, is a
// CommandLineError; a database without a data file gives the header alone.
std::string exportDatabaseCsv(FileCabState& state);

// Appends the rows of CSV text to the current database's data file. The header names the
// fields by their headings, in any order; a field without a column is left blank. Every row is
// checked first; when anything is wrong the problems are added and nothing is written,
// otherwise all rows are added in one atomic replacement of the data file.
// `separator`: the CSV separator, or '\0' for the one the header shows.
void importDatabaseCsv(FileCabState& state, std::string_view csv, ImportProblems& problems, char separator = '\0');

// The stored form of a date given as MM-DD-YYYY or YYYY-MM-DD (the stored form is
// MM-DD-YYYY); nothing when it is not a date of the calendar.
std::optional<std::string> storedDate(std::string_view text);
// True when the text is a figure as a numeric field holds it: an optional sign, then digits and
// the characters "-", "." and "/" that the numeric mask takes, with at least one digit.
bool isStoredNumber(std::string_view text);
// What the record form's masks let a field hold. A numeric field's input has one position more
// than the field, for a sign: it takes any character (letters in capitals), the others digits
// and "-", "." and "/". A date field's "99-99-9999" takes those in each digit's place and writes
// the dashes by itself; ENTER may end it early ("1", "12-3").
bool numericMaskAllows(std::string_view text);
bool dateMaskAllows(std::string_view text);

// The --help, --version, --export and --import modes of TOLVFILE.
CommandLineModes fileCabinetModes();

// --print-report, --print-layout and --print-definition (report_print_modes.cpp). Their dates
// and times come from the clock given, the system's without one.
std::vector<CommandLineMode> reportPrintModes(Clock* clock = nullptr);
