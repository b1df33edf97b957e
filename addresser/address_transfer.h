// TOLVADDR's command-line modes: the addresses of an address file out as CSV or vCard, and CSV
// or vCard addresses in, through the address record and file routines that the screens use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addresser/address_record.h"
#include "addresser/addresser_state.h"
#include "transfer/command_line.h"

// The CSV header names of the seven fields, in record order: the screen's labels.
const std::vector<std::string>& addressColumnNames();

// The addresses of the session's address file, deleted ones left out: as CSV (a header row,
// then one row per address, each field without its padding) or as vCard 3.0 (FN, N, ORG, ADR,
// TEL). An address file that does not exist, or ends with an incomplete record, is a
// CommandLineError.
std::string exportAddressesCsv(AddresserState& state);
std::string exportAddressesVcard(AddresserState& state);

// Adds the addresses of a CSV or vCard text after the last record of the session's address
// file (creating it when it does not exist). Letters become capitals; a telephone number of
// ten digits is stored as "(999)999-9999", any other is left blank with a warning. Every
// address is checked first; when anything is wrong the problems are added and nothing is
// written, otherwise all addresses are added in one atomic replacement of the file.
struct AddressImportOptions {
  bool keepDuplicates = false;  // keep an address that the file or the import already holds
  char separator = '\0';        // the CSV separator; '\0': found from the header
};
void importAddressesCsv(AddresserState& state, std::string_view csv, ImportProblems& problems,
                        const AddressImportOptions& options = {});
void importAddressesVcard(AddresserState& state, std::string_view vcards, ImportProblems& problems,
                          const AddressImportOptions& options = {});

// The telephone field of a number as given: its digits in the form "(999)999-9999" when there
// are ten of them (or eleven with a leading 1, the country code of the form); nothing otherwise.
std::optional<std::string> storedTelephone(std::string_view given);

// "vcard" when the text begins with BEGIN:VCARD, else "csv".
std::string addressFormatOf(std::string_view text);

// --print-labels and --print-envelopes (label_print_modes.cpp).
std::vector<CommandLineMode> labelPrintModes();

// The --help, --version, --export, --import and print modes of TOLVADDR.
CommandLineModes addresserModes();
