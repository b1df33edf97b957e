// The program-wide state of the card manager: the card file in use, the card last chosen, the
// last search text, the report answers, and the three file slots. The colour variables and the
// colour-monitor flag live in the console's ColorScheme, where the shared routines read them.
#pragma once

#include <string>

#include "cards/report_file.h"
#include "storage/file_lock.h"
#include "storage/files.h"

struct CardsState {
  std::string currentCardFile;  // 0-8 characters, no extension; "" or "NONE": none chosen
  long currentCardNumber = 0;   // the card last chosen in card entry, Print card or Delete
  std::string lastSought;       // the last search phrase or keyword
  std::string reportName;       // the last report definition file name, no extension
  std::string condensedAnswer;  // the last answer to the condensed-print question

  // Slot 1 is the card file; slot 2, the template or "TEMPFILE", is read or written whole by
  // its users and never stays open.
  RecordFile cardFile;  // slot 1: currentCardFile + ".VDK"
  ReportFile report;    // slot 3: reportName + ".RPT"
  // The lock of the card file, taken as a function of the main menu starts and held until the
  // menu is back; it covers the card file's template and report files too.
  FileLock cardLock;
  // The lock of the report definition being edited (mode C), held until the menu is back: any
  // card file's session may edit any report, so the card file's lock does not cover it.
  FileLock reportLock;

  long cardCount = 0;         // set by openCardFile: the whole cards in the card file
  bool templateMode = false;  // set by the template presence test of card entry

  // Whether a card file is chosen: a name that is neither empty nor "NONE".
  bool hasCardFile() const { return !currentCardFile.empty() && currentCardFile != "NONE"; }
  void closeAllFiles();
};
