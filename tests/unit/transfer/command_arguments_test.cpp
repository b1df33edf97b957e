// The options of a mode of its own (CommandArguments), and how runCommandLineMode runs such a
// mode and reports what it throws.
#include "transfer/command_arguments.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/errors.h"
#include "transfer/command_line.h"
#include "transfer/transfer_text.h"

namespace {

CommandArguments parse(const std::vector<std::string>& arguments) {
  return CommandArguments(arguments, {"--first", "--range"}, {"--condensed"});
}

std::string usageErrorOf(const std::vector<std::string>& arguments) {
  try {
    CommandArguments parsed = parse(arguments);
    parsed.wholeNumber("--first");
    parsed.expectPlain("--print", {"a name"}, 1);
  } catch (const CommandLineUsageError& error) {
    return error.what();
  }
  return "";
}

TEST(CommandArguments, PlainArgumentsOptionsAndTheirValues) {
  CommandArguments parsed =
      parse({"--print", "NOTES", "--range", "1=A..B", "-", "--condensed", "--range=HIRED=1..2", "--first", "7"});
  EXPECT_EQ(parsed.plain(), (std::vector<std::string>{"NOTES", "-"}));
  EXPECT_EQ(parsed.values("--range"), (std::vector<std::string>{"1=A..B", "HIRED=1..2"}));
  EXPECT_TRUE(parsed.has("--condensed"));
  EXPECT_FALSE(parsed.has("--first=7"));
  EXPECT_EQ(parsed.wholeNumber("--first"), 7);
  EXPECT_EQ(parse({"--print", "--first", "3", "--first", "4"}).wholeNumber("--first"), 4);
  EXPECT_FALSE(parse({"--print"}).wholeNumber("--first"));
  EXPECT_FALSE(parse({"--print"}).value("--range"));
}

TEST(CommandArguments, WhatItRefuses) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--print", "N", "--last", "3"}, "unknown option \"--last\""},
      {{"--print", "N", "-x"}, "unknown option \"-x\""},
      {{"--print", "N", "--condensed=yes"}, "unknown option \"--condensed=yes\""},
      {{"--print", "N", "--first"}, "--first needs a value"},
      {{"--print", "N", "--first", "--condensed"}, "--first needs a value"},
      {{"--print", "N", "--first", "-1"}, "--first needs a whole number, not \"-1\""},
      {{"--print", "N", "--first="}, "--first needs a whole number, not \"\""},
      {{"--print", "N", "--first", "2x"}, "--first needs a whole number, not \"2x\""},
      {{"--print"}, "--print needs a name"},
      {{"--print", "N", "R", "X"}, "too many arguments after --print"},
      {{"--print", "N", "R", "--first", "12"}, ""},
  };
  for (const auto& [arguments, message] : cases) EXPECT_EQ(usageErrorOf(arguments), message) << arguments.back();
}

TEST(CommandLine, AModeOfTheProgramsOwnGetsItsArgumentsAndItsFailuresAreReported) {
  CommandLineModes modes;
  modes.program = "FAKE";
  std::vector<std::string> seen;
  CommandLineMode print;
  print.option = "--print";
  print.run = [&seen](const std::vector<std::string>& arguments, CommandStreams streams) {
    seen = arguments;
    if (arguments.size() < 2) throw CommandLineUsageError("--print needs a name");
    if (arguments[1] == "HELD") throw CommandLineError("HELD is in use by another program.");
    if (arguments[1] == "BROKEN") throw RuntimeError(ERR_DEVICE_FAULT, 9, "printer x.pdf: No such file or directory");
    streams.err << "printed\n";
    return 0;
  };
  modes.otherModes = {print};
  auto run = [&](const std::vector<std::string>& arguments, std::string& err) {
    std::istringstream in;
    std::ostringstream out, errors;
    std::optional<int> status = runCommandLineMode(modes, arguments, CommandStreams{in, out, errors});
    err = errors.str();
    return status.value_or(-1);
  };
  std::string err;
  EXPECT_EQ(run({"--print", "NOTES", "--x"}, err), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"--print", "NOTES", "--x"}));
  EXPECT_EQ(err, "printed\n");
  EXPECT_EQ(run({"--print"}, err), 2);
  EXPECT_EQ(err, "FAKE: --print needs a name\nTry \"FAKE --help\" for more information.\n");
  EXPECT_EQ(run({"--print", "HELD"}, err), 1);
  EXPECT_EQ(err, "FAKE: HELD is in use by another program.\n");
  EXPECT_EQ(run({"--print", "BROKEN"}, err), 1);
  EXPECT_EQ(err, "FAKE: printer x.pdf: No such file or directory\n");
  EXPECT_EQ(run({"--printx"}, err), 2);
}

}  // namespace
