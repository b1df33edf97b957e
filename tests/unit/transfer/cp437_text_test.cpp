#include <gtest/gtest.h>

#include "base/cp437.h"
#include "transfer/transfer_text.h"

namespace {

TEST(Utf8ToCp437, ConvertsThroughTheScreenTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PLAIN text 123", "PLAIN text 123"},
      {"caf\xC3\xA9", "caf\x82"},              // e acute is 130
      {"\xC3\x9C" "ber", "\x9A" "ber"},          // U umlaut is 154
      {"\xE2\x95\x94\xE2\x95\x90", "\xC9\xCD"},  // double box corner and line
      {"\xE2\x98\xBA", "\x01"},                  // the smiling face is byte 1
      {"\xC2\xA0", "\xFF"},                      // no-break space is 255
      {"", ""},
  };
  for (const auto& [utf8, bytes] : cases) {
    Cp437Text text = utf8ToCp437(utf8);
    EXPECT_TRUE(text.ok()) << utf8 << ": " << text.problem;
    EXPECT_EQ(text.bytes, bytes) << utf8;
  }
}

TEST(Utf8ToCp437, EveryByteComesBackFromItsUtf8Form) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    Cp437Text text = utf8ToCp437(cp437ToUtf8(byte));
    ASSERT_TRUE(text.ok()) << b << ": " << text.problem;
    EXPECT_EQ(text.bytes, byte) << b;
  }
}

TEST(Utf8ToCp437, RefusesWhatCodePage437CannotHold) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"price \xE2\x82\xAC", "\"\xE2\x82\xAC\" (U+20AC) has no code page 437 form"},
      {"a\tb", "control character U+0009 has no code page 437 form"},
      {"a\nb", "line break U+000A has no code page 437 form"},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\" (U+1F600) has no code page 437 form"},
      {"\x80", "malformed UTF-8 text"},              // a lone continuation byte
      {"ab\xC3", "malformed UTF-8 text"},            // a cut sequence
      {"\xC0\x80", "malformed UTF-8 text"},          // an overlong form
      {"\xED\xA0\x80", "malformed UTF-8 text"},      // a surrogate
      {"\x82", "malformed UTF-8 text"},              // code page 437 bytes are not UTF-8
  };
  for (const auto& [utf8, problem] : cases) {
    Cp437Text text = utf8ToCp437(utf8);
    EXPECT_FALSE(text.ok()) << utf8;
    EXPECT_EQ(text.problem, problem) << utf8;
  }
}

TEST(TransferText, ExportedValueDropsThePaddingOnly) {
  EXPECT_EQ(exportedValue("  AB C    "), "  AB C");
  EXPECT_EQ(exportedValue(std::string("AB\0\0", 4)), "AB");
  EXPECT_EQ(exportedValue("CAF\x90    "), "CAF\xC3\x89");
  EXPECT_EQ(exportedValue("     "), "");
}

TEST(TransferText, ImportedValueIsStoredAsTheEditorWouldStoreIt) {
  ImportProblems problems("in.csv");
  EXPECT_EQ(importedValue("smith, j.  ", 10, "column \"NAME\"", 2, problems), "SMITH, J.");
  EXPECT_EQ(importedValue("caf\xC3\xA9", 4, "NAME", 2, problems), "CAF\x90");  // e acute has a capital
  EXPECT_EQ(importedValue("g\xC3\xA8ne", 4, "NAME", 2, problems), "G\x8ANE");  // e grave has none
  EXPECT_EQ(importedValue("", 4, "NAME", 2, problems), "");
  EXPECT_TRUE(problems.empty());

  EXPECT_FALSE(importedValue("ABCDE", 4, "column \"CODE\"", 7, problems));
  EXPECT_FALSE(importedValue("\xCE\xBB", 4, "column \"CODE\"", 9, problems));
  EXPECT_EQ(problems.messages(),
            (std::vector<std::string>{
                "in.csv:7: column \"CODE\": longer than 4 characters",
                "in.csv:9: column \"CODE\": \"\xCE\xBB\" (U+03BB) has no code page 437 form"}));
}

TEST(TransferText, ImportProblemsStopListingAfterAHundred) {
  ImportProblems problems("big.csv");
  for (long line = 1; line <= 130; ++line) problems.add(line, "wrong");
  std::vector<std::string> messages = problems.messages();
  ASSERT_EQ(messages.size(), 101u);
  EXPECT_EQ(messages[99], "big.csv:100: wrong");
  EXPECT_EQ(messages[100], "big.csv: 30 more problems not shown");
}

}  // namespace

namespace {

TEST(TransferText, ImportProblemsComeInLineOrderAndWarningsDoNotStopTheImport) {
  ImportProblems problems("in.csv");
  problems.warn(4, "telephone left blank");
  EXPECT_TRUE(problems.empty());
  problems.add(9, "bad");
  problems.add(2, "worse");
  problems.addForFile("no header");
  // The file's own text quoted in a message: its control characters are shown by their code.
  problems.add(12, "unknown column \"A\nB\x1b[2J\x7f\"");
  EXPECT_FALSE(problems.empty());
  EXPECT_EQ(problems.messages(),
            (std::vector<std::string>{"in.csv: no header", "in.csv:2: worse",
                                      "in.csv:4: warning: telephone left blank", "in.csv:9: bad",
                                      "in.csv:12: unknown column \"A<U+000A>B<U+001B>[2J<U+007F>\""}));
}

}  // namespace

namespace {

TEST(TransferText, CutAtTheLastBlankWithinTheWidth) {
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"JOHANNES VAN DER BERG", 15, "JOHANNES VAN"},
      {"JOHANNES VAN DER", 12, "JOHANNES VAN"},   // a blank right after the width is a clean cut
      {"ABCDEFGHIJ", 4, "ABCD"},                  // no blank: at the width
      {"   ABCDEFGH", 5, "   AB"},                // only leading blanks: at the width
      {"SHORT", 10, "SHORT"},
  };
  for (const auto& [text, width, cut] : cases) EXPECT_EQ(cutAtBlank(text, width), cut) << text;
}

TEST(TransferText, ValuesCutOrRefusedPlainFormsAndWindows1252) {
  ImportProblems problems("in");
  EXPECT_EQ(importedValue("Johannes van der Berg", 15, "FN", 3, problems, OverLength::Cut), "JOHANNES VAN");
  EXPECT_EQ(importedValue("O\xE2\x80\x99" "Brien", 10, "FN", 4, problems), "O'BRIEN");
  EXPECT_EQ(importedValue("M\xFC" "ller", 10, "FN", 5, problems), "M\x9ALLER");  // Latin-1 bytes
  EXPECT_EQ(importedValue("Gen\xE8ve", 10, "FN", 6, problems), "GEN\x8A" "VE");  // warned once only
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(problems.warningCount(), 3);
  EXPECT_EQ(problems.messages(),
            (std::vector<std::string>{"in:3: warning: FN: longer than 15 characters; cut to \"JOHANNES VAN\"",
                                      "in:4: warning: FN: \"\xE2\x80\x99\" (U+2019) as \"'\"",
                                      "in:5: warning: text that is not UTF-8 is read as Windows-1252"}));
  EXPECT_EQ(importSummary("LIST.ADR", countOf(998, "address", "addresses") + " added", problems),
            "LIST.ADR: 998 addresses added, 3 warnings.");
  EXPECT_EQ(countOf(1, "warning", "warnings"), "1 warning");
}

TEST(TransferText, StrictTurnsEveryWarningIntoAnError) {
  ImportProblems problems("in");
  problems.setStrict(true);
  EXPECT_EQ(importedValue("Johannes van der Berg", 15, "FN", 3, problems, OverLength::Cut), "JOHANNES VAN");
  EXPECT_FALSE(problems.empty());
  EXPECT_EQ(problems.warningCount(), 0);
  EXPECT_EQ(problems.messages(), std::vector<std::string>{"in:3: FN: longer than 15 characters; cut to \"JOHANNES VAN\""});
}

}  // namespace
