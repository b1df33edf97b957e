#include "base/version.h"

#ifndef TOLVANE_VERSION
#define TOLVANE_VERSION "1.0"
#endif
#ifndef TOLVANE_MANUAL_FOLDER
#define TOLVANE_MANUAL_FOLDER "/usr/local/share/tolvane"
#endif

std::string suiteVersion() { return TOLVANE_VERSION; }

std::string installedManualFolder() { return TOLVANE_MANUAL_FOLDER; }

std::string manualLine(const std::string& program) {
  return "Manual: INSTRUCT.DOC (" + installedManualFolder() + "), man " + program + "\n";
}
