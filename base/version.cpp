#include "base/version.h"

#ifndef TOLVANE_VERSION
#define TOLVANE_VERSION "1.0"
#endif

std::string suiteVersion() { return TOLVANE_VERSION; }
