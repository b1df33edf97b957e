// The version of the suite, shown by --version, and where its manual is installed, which
// --help names.
#pragma once

#include <string>

std::string suiteVersion();

// The folder the build installs INSTRUCT.DOC and CATALOG into: PREFIX/share/tolvane, with the
// install prefix the build was configured with.
std::string installedManualFolder();

// The last line of a program's --help: "Manual: INSTRUCT.DOC (FOLDER), man PROGRAM".
std::string manualLine(const std::string& program);
