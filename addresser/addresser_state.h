// The program-wide state of the addresser: the session's address file, the settings, the
// answers the label printer remembers and the entry values of the address screen.
#pragma once

#include <string>

#include "addresser/address_record.h"
#include "addresser/settings_file.h"
#include "storage/file_lock.h"
#include "storage/files.h"

struct AddresserState {
  std::string sessionName;  // the address file's name without ".ADR"
  RecordFile addressFile;   // open from start-up to quit but for printing, locating, sorting and purging
  long recordCount = 0;     // counted each time the file is opened
  // The lock of the address file, held from the file-name entry to quit (or to the next file),
  // also while the file is closed for SORTER or the purge.
  FileLock addressLock;

  Settings settings;

  // The label printer's answers, kept between print runs.
  std::string printType = "L";      // "L", "E" or "3"
  std::string feedType = "M";       // "M" or "A"
  std::string returnAddressWanted = "N";  // "Y" or "N"

  // What the address screen offers in its fields; emptied only when a record is saved.
  AddressValues entryValues;
};
