#include "transfer/command_arguments.h"

#include <algorithm>

#include "base/numbers.h"
#include "transfer/command_line.h"

namespace {

bool isNamed(const std::vector<std::string>& options, const std::string& option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

}  // namespace

CommandArguments::CommandArguments(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& valueOptions,
                                   const std::vector<std::string>& flagOptions) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      plain_.push_back(argument);
      continue;
    }
    size_t equals = argument.find('=');
    std::string option = argument.substr(0, equals);
    if (isNamed(valueOptions, option)) {
      if (equals != std::string::npos) {
        options_.emplace_back(option, argument.substr(equals + 1));
      } else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
        options_.emplace_back(option, arguments[++i]);
      } else {
        throw CommandLineUsageError(option + " needs a value");
      }
    } else if (isNamed(flagOptions, argument)) {
      options_.emplace_back(argument, "");
    } else {
      throw CommandLineUsageError("unknown option \"" + argument + "\"");
    }
  }
}

void CommandArguments::expectPlain(const std::string& mode, const std::vector<std::string>& required,
                                   size_t optionalCount) const {
  if (plain_.size() < required.size()) {
    throw CommandLineUsageError(mode + " needs " + required[plain_.size()]);
  }
  if (plain_.size() > required.size() + optionalCount) {
    throw CommandLineUsageError("too many arguments after " + mode);
  }
}

bool CommandArguments::has(const std::string& option) const {
  for (const auto& given : options_) {
    if (given.first == option) return true;
  }
  return false;
}

std::optional<std::string> CommandArguments::value(const std::string& option) const {
  std::optional<std::string> last;
  for (const auto& given : options_) {
    if (given.first == option) last = given.second;
  }
  return last;
}

std::vector<std::string> CommandArguments::values(const std::string& option) const {
  std::vector<std::string> all;
  for (const auto& given : options_) {
    if (given.first == option) all.push_back(given.second);
  }
  return all;
}

std::optional<long> CommandArguments::wholeNumber(const std::string& option) const {
  std::optional<std::string> text = value(option);
  if (!text) return std::nullopt;
  std::optional<long> number = text->empty() ? std::nullopt : wholeNumberOf(*text);
  if (!number) throw CommandLineUsageError(option + " needs a whole number, not \"" + *text + "\"");
  return number;
}
