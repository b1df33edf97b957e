// The version of the suite, shown by --version.
#pragma once

#include <string>

std::string suiteVersion();
