// The argument grammar: keys, modes, every rejection message and the file steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "sorter/sort_options.h"

namespace sorter {
namespace {

// File steps that record what was asked and succeed unless told otherwise.
class FakeFiles : public FileSteps {
 public:
  InputOpening opening = InputOpening::Opened;
  bool temporaryCreatable = true;
  std::vector<std::string> existing;  // names that isExistingFile knows
  std::string linkTarget;             // the input is a link to this file when set
  std::vector<std::string> opened;
  std::vector<std::string> created;

  bool isExistingFile(const std::string& name) override {
    return std::find(existing.begin(), existing.end(), name) != existing.end();
  }
  InputOpening openInput(const std::string& name, std::string& replacedName) override {
    opened.push_back(name);
    replacedName = linkTarget.empty() ? name : linkTarget;
    return opening;
  }
  bool createTemporary(const std::string& name) override {
    created.push_back(name);
    return temporaryCreatable;
  }
};

ScanResult scan(const std::vector<std::string>& arguments) {
  FakeFiles files;
  return scanArguments(arguments, files);
}

constexpr uint16_t ASC = KEY_ASCENDING;
constexpr uint16_t DESC = 0;
constexpr uint16_t FOLD_ASC = KEY_ASCENDING | KEY_FOLD_CASE;
constexpr uint16_t FOLD_DESC = KEY_FOLD_CASE;

const char* const INVALID = "Invalid command line argument ignored";
const char* const OUT_OF_RANGE = "Out-of-range /M<length> parameter ignored";
const char* const BEFORE_KEYS =
    "/M<length> parameter must appear before any key parameter -- parameter ignored";
const char* const F_AND_M = "/F and /M parameters are incompatible -- second one ignored";
const char* const F_AND_T = "/F and /T parameters are incompatible -- second one ignored";

struct GrammarCase {
  std::vector<std::string> arguments;
  RecordMode mode;
  int maxRecord;
  std::vector<SortKey> keys;
  unsigned keyKinds;
  std::vector<std::string> messages;
};

// Shown by GoogleTest as the command line of the case.
void PrintTo(const GrammarCase& c, std::ostream* out) {
  *out << "SORTER";
  for (const std::string& argument : c.arguments) *out << ' ' << argument;
}

// A test name from the case's arguments, e.g. "4_F240_145" for /F240 /145; the number in front
// keeps names apart that spell alike.
std::string grammarCaseName(const ::testing::TestParamInfo<GrammarCase>& info) {
  std::string name = std::to_string(info.index);
  if (info.param.arguments.empty()) return name + "_NoArguments";
  for (const std::string& argument : info.param.arguments) {
    name += '_';
    if (argument == "/") name += "Slash";
    for (char ch : argument) {
      if (std::isalnum(static_cast<unsigned char>(ch))) {
        name += ch;
      } else if (ch == '+') {
        name += "Plus";
      } else if (ch == '-') {
        name += "Minus";
      } else if (ch == ':') {
        name += "To";
      } else if (ch == '*') {
        name += "Star";
      } else if (ch == '?') {
        name += "Query";
      }
    }
  }
  return name;
}

class GrammarTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTest, ScanGivesSettingsAndMessages) {
  const GrammarCase& c = GetParam();
  ScanResult result = scan(c.arguments);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.options.recordMode, c.mode);
  EXPECT_EQ(result.options.maxRecord, c.maxRecord);
  EXPECT_EQ(result.options.keyTable, c.keys);
  EXPECT_EQ(result.options.keyKinds, c.keyKinds);
  EXPECT_EQ(result.messages, c.messages);
  EXPECT_EQ(result.options.argumentError, !c.messages.empty());
}

const SortKey DEFAULT_KEY{0, 133, ASC};
const RecordMode L = RecordMode::Lines;
const RecordMode T = RecordMode::Terminated;
const RecordMode F = RecordMode::Fixed;

INSTANTIATE_TEST_SUITE_P(
    Arguments, GrammarTest,
    ::testing::Values(
        GrammarCase{{}, L, 134, {DEFAULT_KEY}, 0, {}},
        GrammarCase{{"/R"}, L, 134, {{0, 133, DESC}}, 1, {}},
        GrammarCase{{"/r"}, L, 134, {{0, 133, DESC}}, 1, {}},
        GrammarCase{{"/F240"}, F, 240, {DEFAULT_KEY}, 4, {}},
        GrammarCase{{"/f240", "/145"}, F, 240, {{144, 96, ASC}}, 5, {}},
        GrammarCase{{"/F240", "/181"}, F, 240, {{180, 60, ASC}}, 5, {}},
        GrammarCase{{"/F120", "/5"}, F, 120, {{4, 116, ASC}}, 5, {}},
        GrammarCase{{"/F80", "/80"}, F, 80, {{0, 80, ASC}}, 5, {}},
        GrammarCase{{"/F80", "/79:5"}, F, 80, {{78, 2, ASC}}, 5, {}},
        GrammarCase{{"/F80", "/240"}, F, 80, {{0, 80, ASC}}, 5, {}},
        GrammarCase{{"/F32766"}, F, 32766, {DEFAULT_KEY}, 4, {}},
        GrammarCase{{"/F1"}, F, 1, {DEFAULT_KEY}, 4, {}},
        GrammarCase{{"/-3:4", "/R"}, L, 134, {{2, 4, ASC}}, 1, {}},
        GrammarCase{{"/R", "/-3:4"}, L, 134, {{2, 4, ASC}}, 1, {}},
        GrammarCase{{"/+3:4"}, L, 134, {{2, 4, ASC}}, 1, {}},
        GrammarCase{{"/:4"}, L, 134, {{0, 4, ASC}}, 1, {}},
        GrammarCase{{"/10"}, L, 134, {{9, 125, ASC}}, 1, {}},
        GrammarCase{{"/10:0"}, L, 134, {{9, 125, ASC}}, 1, {}},
        GrammarCase{{"/10:-2"}, L, 134, {{9, 125, ASC}}, 1, {}},
        GrammarCase{{"/0:5"}, L, 134, {{0, 5, ASC}}, 1, {}},
        GrammarCase{{"/L"}, L, 134, {{0, 134, FOLD_ASC}}, 2, {}},
        GrammarCase{{"/l+2:3"}, L, 134, {{1, 3, FOLD_ASC}}, 2, {}},
        GrammarCase{{"/L-2:3"}, L, 134, {{1, 3, FOLD_DESC}}, 2, {}},
        GrammarCase{{"/L-2:3", "/R"}, L, 134, {{1, 3, FOLD_ASC}}, 2, {}},
        GrammarCase{{"/L5", "/7"}, L, 134, {{4, 130, FOLD_ASC}, {6, 128, ASC}}, 3, {}},
        GrammarCase{{"/F60", "/L5", "/-7"}, F, 60, {{4, 56, FOLD_ASC}, {6, 54, DESC}}, 7, {}},
        // Whatever follows a complete parameter is ignored.
        GrammarCase{{"/5abc"}, L, 134, {{4, 130, ASC}}, 1, {}},
        GrammarCase{{"/F240xyz"}, F, 240, {DEFAULT_KEY}, 4, {}},
        GrammarCase{{"/Rubbish"}, L, 134, {{0, 133, DESC}}, 1, {}},
        GrammarCase{{"/M200"}, L, 202, {DEFAULT_KEY}, 0, {}},
        GrammarCase{{"/M200", "/10"}, L, 202, {{9, 193, ASC}}, 1, {}},
        GrammarCase{{"/M133"}, L, 135, {DEFAULT_KEY}, 0, {}},
        GrammarCase{{"/T"}, T, 134, {DEFAULT_KEY}, 0, {}},
        GrammarCase{{"/T*"}, T, 134, {DEFAULT_KEY}, 0, {}},
        GrammarCase{{"/T*", "/M300"}, T, 302, {DEFAULT_KEY}, 0, {}},
        // Rejections.
        GrammarCase{{"/x"}, L, 134, {DEFAULT_KEY}, 0, {INVALID}},
        GrammarCase{{"/"}, L, 134, {DEFAULT_KEY}, 0, {INVALID}},
        GrammarCase{{"/?"}, L, 134, {DEFAULT_KEY}, 0, {INVALID}},
        GrammarCase{{"/M132"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/M"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/M-500"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/F0"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/F32767"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/F40000"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/F"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/5", "/M200"}, L, 134, {{4, 130, ASC}}, 1, {BEFORE_KEYS}},
        GrammarCase{{"/5", "/F80"}, L, 134, {{4, 130, ASC}}, 1, {BEFORE_KEYS}},
        GrammarCase{{"/M100", "/F80"}, L, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE, F_AND_M}},
        GrammarCase{{"/M200", "/F80"}, L, 202, {DEFAULT_KEY}, 0, {F_AND_M}},
        GrammarCase{{"/F80", "/M200"}, F, 80, {DEFAULT_KEY}, 4, {F_AND_M}},
        GrammarCase{{"/T", "/F80"}, T, 134, {DEFAULT_KEY}, 0, {F_AND_T}},
        GrammarCase{{"/F80", "/T"}, F, 80, {DEFAULT_KEY}, 4, {F_AND_T}},
        // An out-of-range /F leaves F unseen, so /M and /T still work after it.
        GrammarCase{{"/F0", "/M200"}, L, 202, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}},
        GrammarCase{{"/F0", "/T"}, T, 134, {DEFAULT_KEY}, 0, {OUT_OF_RANGE}}),
    grammarCaseName);

TEST(KeyTable, ThirtyKeysAreKeptAndFurtherOnesRejected) {
  std::vector<std::string> arguments;
  for (int i = 1; i <= 32; ++i) arguments.push_back("/" + std::to_string(i));
  ScanResult result = scan(arguments);
  ASSERT_EQ(result.options.keyTable.size(), 30u);
  EXPECT_EQ(result.options.keyTable.back().start, 29);
  EXPECT_EQ(result.messages, std::vector<std::string>(2, INVALID));
  EXPECT_TRUE(result.options.argumentError);
}

TEST(Numbers, ReadAsWrappingSixteenBitValues) {
  struct Case {
    std::string text;
    int value;
    size_t end;
  };
  for (const Case& c : std::vector<Case>{{"240", 240, 3},
                                         {"-7x", -7, 2},
                                         {"+12", 12, 3},
                                         {"", 0, 0},
                                         {"32767", 32767, 5},
                                         {"32768", -32768, 5},
                                         {"40000", -25536, 5},
                                         {"65536", 0, 5}}) {
    size_t pos = 0;
    EXPECT_EQ(readNumber(c.text, pos), c.value) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

TEST(TemporaryName, ReplacesTheExtensionOfTheLastPathPart) {
  EXPECT_EQ(temporaryNameFor("MYDATA.KV2"), "MYDATA.$$$");
  EXPECT_EQ(temporaryNameFor("NOTES"), "NOTES.$$$");
  EXPECT_EQ(temporaryNameFor("dir.x/NOTES"), "dir.x/NOTES.$$$");
  EXPECT_EQ(temporaryNameFor("dir\\NOTES"), "dir\\NOTES.$$$");
  EXPECT_EQ(temporaryNameFor("a.b.c"), "a.b.$$$");
  std::string longName(300, 'N');
  EXPECT_EQ(temporaryNameFor(longName + ".ADR"), longName + ".$$$");
}

TEST(FileSteps, NameFirstThenParametersSortsInPlace) {
  FakeFiles files;
  ScanResult result = scanArguments({"NAME.ADR", "/F240", "/181"}, files);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(files.opened, std::vector<std::string>{"NAME.ADR"});
  EXPECT_EQ(files.created, std::vector<std::string>{"NAME.$$$"});
  EXPECT_EQ(result.options.inputName, "NAME.ADR");
  EXPECT_EQ(result.options.recordMode, RecordMode::Fixed);
  EXPECT_TRUE(result.messages.empty());
}

TEST(FileSteps, RejectedParameterAfterTheNameOnlyReports) {
  FakeFiles files;
  ScanResult result = scanArguments({"DATA.KV2", "/F0"}, files);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.messages, std::vector<std::string>{OUT_OF_RANGE});
  EXPECT_EQ(result.options.recordMode, RecordMode::Lines);
}

TEST(FileSteps, EachFailureStopsWithItsMessage) {
  struct Case {
    std::vector<std::string> arguments;
    InputOpening opening;
    bool temporaryCreatable;
    std::vector<std::string> messages;
    size_t opened;
  };
  const std::vector<Case> cases{
      {{"/F0", "DATA.KV2"},
       InputOpening::Opened,
       true,
       {OUT_OF_RANGE, "Argument error(s) encountered -- In-place sort not allowed"},
       0},
      {{"A.TXT", "B.TXT"}, InputOpening::Opened, true, {"Two file names specified"}, 1},
      {{"A.TXT", "/x", "B.TXT"},
       InputOpening::Opened,
       true,
       {INVALID, "Two file names specified"},
       1},
      {{"MISSING.TXT", "/x"}, InputOpening::NotFound, true, {"File MISSING.TXT not found"}, 1},
      {{"PIPE"}, InputOpening::NotRegular, true, {"ABORT -- File PIPE is not a regular file"}, 1},
      {{"A.TXT"}, InputOpening::Opened, false, {"Open failure on output file"}, 1},
  };
  for (const Case& c : cases) {
    FakeFiles files;
    files.opening = c.opening;
    files.temporaryCreatable = c.temporaryCreatable;
    ScanResult result = scanArguments(c.arguments, files);
    EXPECT_TRUE(result.stopped) << c.arguments.front();
    EXPECT_EQ(result.messages, c.messages) << c.arguments.front();
    EXPECT_EQ(files.opened.size(), c.opened) << c.arguments.front();
  }
}

TEST(FileSteps, AbsolutePathsAndTheEndOfParameters) {
  struct Case {
    std::vector<std::string> arguments;
    std::string inputName;  // empty: a filter
    size_t keys;            // key parameters taken
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases{
      // An existing file's absolute path is the file, whatever parameters follow.
      {{"/tmp/x/STAFF.KV2", "/F60", "/1"}, "/tmp/x/STAFF.KV2", 1, {}},
      {{"/F60", "/tmp/x/STAFF.KV2", "/1"}, "/tmp/x/STAFF.KV2", 1, {}},
      // A name that exists nowhere stays a parameter.
      {{"/tmp/x/MISSING.KV2"}, "", 1, {}},
      {{"/nowhere"}, "", 0, {INVALID}},
      // After "--" every argument is a name, even one that looks like a parameter.
      {{"/F60", "--", "/R"}, "/R", 0, {}},
      {{"--", "--"}, "--", 0, {}},
  };
  for (const Case& c : cases) {
    FakeFiles files;
    files.existing = {"/tmp/x/STAFF.KV2"};
    ScanResult result = scanArguments(c.arguments, files);
    EXPECT_FALSE(result.stopped) << c.arguments.front();
    EXPECT_EQ(result.options.inputName, c.inputName) << c.arguments.front();
    EXPECT_EQ(result.messages, c.messages) << c.arguments.front();
    // The default key stands in when none was given.
    size_t keys = c.keys == 0 ? 1 : c.keys;
    EXPECT_EQ(result.options.keyTable.size(), keys) << c.arguments.front();
  }
}

TEST(FileSteps, LinkIsSortedWhereItLeads) {
  FakeFiles files;
  files.linkTarget = "/data/real/LIST.ADR";
  ScanResult result = scanArguments({"LIST.ADR", "/F240"}, files);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.options.inputName, "LIST.ADR");
  EXPECT_EQ(result.options.replacedName, "/data/real/LIST.ADR");
  EXPECT_EQ(files.created, std::vector<std::string>{"/data/real/LIST.$$$"});
}

}  // namespace
}  // namespace sorter
