// SORTER --help and --version.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorter {

// When the only argument is --help (or -h) or --version: prints the help or the version on the
// standard output and returns the exit status. Otherwise returns nothing and the sort runs
// (any other argument that begins with "-" is a file name, as before).
std::optional<int> runHelpOrVersion(const std::vector<std::string>& arguments);

}  // namespace sorter
