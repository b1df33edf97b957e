// The arguments of a command-line mode that takes options besides its names: the plain
// arguments in order and the options with their values ("--first 5" or "--first=5").
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommandArguments {
 public:
  // Reads the arguments after the mode's own option (arguments[0]). The options that take a
  // value are named in valueOptions, those that take none in flagOptions. Any other argument
  // that begins with "-" (but "-" alone), or a value option without its value (at the end, or
  // followed by another option: "--first --last 5"), is a CommandLineUsageError.
  CommandArguments(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& valueOptions,
                   const std::vector<std::string>& flagOptions);

  const std::vector<std::string>& plain() const { return plain_; }
  // Refuses (CommandLineUsageError) plain arguments other than those the mode takes: the
  // required ones, named in order for the message ("a database name"), then at most
  // `optionalCount` more.
  void expectPlain(const std::string& mode, const std::vector<std::string>& required,
                   size_t optionalCount = 0) const;
  bool has(const std::string& option) const;
  // The value given last for the option; nothing when it was not given.
  std::optional<std::string> value(const std::string& option) const;
  // Every value given for the option, in order.
  std::vector<std::string> values(const std::string& option) const;
  // The option's value as a whole number (digits only), nothing when it was not given; any
  // other value is a CommandLineUsageError naming the option.
  std::optional<long> wholeNumber(const std::string& option) const;

 private:
  std::vector<std::string> plain_;
  std::vector<std::pair<std::string, std::string>> options_;  // option, value ("" for a flag)
};
