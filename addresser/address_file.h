// The address file of the session: NAME.ADR, 240-byte records numbered from 1.
#pragma once

#include <string>

#include "addresser/addresser_state.h"

// The file name of an address file.
std::string addressFileName(const std::string& sessionName);

// Opens the session's address file (creating it empty when it does not exist) and counts its
// records.
void openAddressFile(AddresserState& state, RecordAccess access = RecordAccess::ReadWrite);
// Opens the file only when it is not open (after an error closed it).
void ensureAddressFileOpen(AddresserState& state);
// Makes the name the session's, once its address file is locked and opens. False when another
// program has the file: nothing is opened and the session stays as it was. A failure throws
// RuntimeError and leaves the session on the file (and the lock) it had.
bool switchAddressFile(AddresserState& state, const std::string& name);

// Record n of the address file, 240 bytes.
std::string readAddress(AddresserState& state, long n);
// Writes record n (n = count + 1 appends) and forces it to the disk; the count follows.
void writeAddress(AddresserState& state, long n, const std::string& record);
