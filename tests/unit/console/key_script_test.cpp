// The key notation of --record and --keys: every key name read and written, the characters,
// comments, line breaks, {{, the {DURING} mark, and the errors with their line and column.
#include "console/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NamedCase {
  std::string notation;
  Key key;
};

// The names and the keys the programs know them by (the PC scan codes).
const std::vector<NamedCase> NAMED_KEYS = {
    {"{ENTER}", Key::character(13)},   {"{ESC}", Key::character(27)},
    {"{BS}", Key::character(8)},       {"{TAB}", Key::character(9)},
    {"{F1}", Key::extended(59)},       {"{F2}", Key::extended(60)},
    {"{F3}", Key::extended(61)},       {"{F4}", Key::extended(62)},
    {"{F5}", Key::extended(63)},       {"{F6}", Key::extended(64)},
    {"{F7}", Key::extended(65)},       {"{F8}", Key::extended(66)},
    {"{F9}", Key::extended(67)},       {"{F10}", Key::extended(68)},
    {"{ALT-F1}", Key::extended(104)},  {"{ALT-F10}", Key::extended(113)},
    {"{SHIFT-F1}", Key::extended(84)}, {"{CTRL-F10}", Key::extended(103)},
    {"{F11}", Key::extended(133)},     {"{F12}", Key::extended(134)},
    {"{SHIFT-F12}", Key::extended(136)}, {"{ALT-F12}", Key::extended(140)},
    {"{UP}", Key::extended(72)},       {"{DOWN}", Key::extended(80)},
    {"{LEFT}", Key::extended(75)},     {"{RIGHT}", Key::extended(77)},
    {"{HOME}", Key::extended(71)},     {"{END}", Key::extended(79)},
    {"{PGUP}", Key::extended(73)},     {"{PGDN}", Key::extended(81)},
    {"{INS}", Key::extended(82)},      {"{DEL}", Key::extended(83)},
    {"{CTRL-LEFT}", Key::extended(115)}, {"{ALT-DEL}", Key::extended(163)},
    {"{SHIFT-TAB}", Key::extended(15)}, {"{CTRL-@}", Key::extended(3)},
    {"{CTRL-A}", Key::character(1)},   {"{CTRL-Z}", Key::character(26)},
    {"{CTRL-_}", Key::character(31)},  {"{SCAN 200}", Key::extended(200)},
};

TEST(KeyScript, EveryKeyNameIsReadAndWrittenBothWays) {
  for (const NamedCase& c : NAMED_KEYS) {
    SCOPED_TRACE(c.notation);
    std::vector<ScriptKey> keys = parseKeyScript(c.notation);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, c.key);
    EXPECT_FALSE(keys[0].during);
    EXPECT_EQ(keyNotation(c.key), c.notation);
  }
}

TEST(KeyScript, EveryKeyAProgramCanReadSurvivesWritingAndReading) {
  std::vector<Key> all;
  for (int code = 1; code < 256; ++code) all.push_back(Key::character(static_cast<uint8_t>(code)));
  for (int scan = 1; scan < 256; ++scan) all.push_back(Key::extended(static_cast<uint8_t>(scan)));
  for (const Key& key : all) {
    std::string written = KeyScriptWriter().next(ScriptKey{key});
    SCOPED_TRACE(keyName(key) + " as " + written);
    std::vector<ScriptKey> read = parseKeyScript(written);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].key, key);
  }
}

TEST(KeyScript, CharactersStandAsTypedAndNamesAreReadInAnyCase) {
  struct Case {
    std::string text;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"aZ 9}", {Key::character('a'), Key::character('Z'), Key::character(' '),
                 Key::character('9'), Key::character('}')}},
      {"{{", {Key::character('{')}},
      {"{{ENTER}", {Key::character('{'), Key::character('E'), Key::character('N'),
                    Key::character('T'), Key::character('E'), Key::character('R'),
                    Key::character('}')}},
      {"{enter}{Pgdn}", {Key::character(13), Key::extended(81)}},
      {"\xC3\xA9\xE2\x95\x90", {Key::character(130), Key::character(205)}},  // é and ═
      {"a\tb", {Key::character('a'), Key::character(9), Key::character('b')}},
      {"{#}#", {Key::character('#'), Key::character('#')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Key> read;
    for (const ScriptKey& k : parseKeyScript(c.text)) read.push_back(k.key);
    EXPECT_EQ(read, c.keys);
  }
}

TEST(KeyScript, LineBreaksAndCommentLinesAreNoKeys) {
  std::string text =
      "# monthly sort of LIST\n"
      "C\n"
      "LIST{ENTER}\r\n"
      "  # not a comment: it does not start the line\n"
      "#{ENTER} commented out too\n"
      "S#z";
  std::string typed;
  for (const ScriptKey& k : parseKeyScript(text)) typed += keyName(k.key) + " ";
  EXPECT_EQ(typed,
            "'C' 'L' 'I' 'S' 'T' ENTER ' ' ' ' '#' ' ' 'n' 'o' 't' ' ' 'a' ' ' 'c' 'o' 'm' 'm' 'e' "
            "'n' 't' ':' ' ' 'i' 't' ' ' 'd' 'o' 'e' 's' ' ' 'n' 'o' 't' ' ' 's' 't' 'a' 'r' 't' "
            "' ' 't' 'h' 'e' ' ' 'l' 'i' 'n' 'e' 'S' '#' 'z' ");
}

TEST(KeyScript, DuringMarksTheKeyAfterItWithItsCountOfLooks) {
  std::vector<ScriptKey> keys = parseKeyScript("P{DURING}S{during 37}{ESC}{DURING}\n{{x");
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0], (ScriptKey{Key::character('P'), false, 0}));
  EXPECT_EQ(keys[1], (ScriptKey{Key::character('S'), true, 0}));
  EXPECT_EQ(keys[2], (ScriptKey{Key::character(27), true, 37}));
  EXPECT_EQ(keys[3], (ScriptKey{Key::character('{'), true, 0}));
  EXPECT_EQ(keys[4], (ScriptKey{Key::character('x'), false, 0}));
  EXPECT_EQ(scriptKeyNotation(keys[1]), "{DURING}S");
  EXPECT_EQ(scriptKeyNotation(keys[2]), "{DURING 37}{ESC}");
}

TEST(KeyScript, WhatCannotBeReadIsReportedWithItsLineAndColumn) {
  struct Case {
    std::string text;
    int line, column;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"{ENTRE}", 1, 1, "unknown key name {ENTRE}"},
      {"abc\n# comment\nxy{F13}", 3, 3, "unknown key name {F13}"},
      {"\xC3\xA9\xC3\xA9{NOPE}", 1, 3, "unknown key name {NOPE}"},  // columns count characters
      {"ab{ENTER", 1, 3, "\"{\" without its \"}\""},
      {"{ENT\nER}", 1, 1, "\"{\" without its \"}\""},
      {"{SCAN 0}", 1, 1, "unknown key name {SCAN 0}"},
      {"{SCAN 256}", 1, 1, "unknown key name {SCAN 256}"},
      {"x{DURING}", 1, 2, "{DURING} must be followed by a key"},
      {"{DURING}{DURING}S", 1, 9, "{DURING} must be followed by a key"},
      {"{DURING x}S", 1, 1, "whole number"},
      {"{DURING 9999999999}S", 1, 1, "whole number"},
      {"ok\nbell\x07", 2, 5, "control character U+0007"},
      {"ab\xFFz", 1, 3, "malformed UTF-8"},
      {"\xE2\x82\xAC", 1, 1, "\"\xE2\x82\xAC\" (U+20AC) is no key"},  // the euro sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseKeyScript(c.text);
      ADD_FAILURE() << "read without an error";
    } catch (const KeyScriptError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(error.column(), c.column);
      EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
      EXPECT_EQ(std::string(error.what()),
                std::to_string(c.line) + ":" + std::to_string(c.column) + ": " + error.problem());
    }
  }
}

TEST(KeyScript, TheWriterBreaksLinesAfterEnterAndNeverStartsALineWithAHash) {
  std::vector<ScriptKey> keys;
  auto add = [&](Key key, bool during = false, long checks = 0) {
    keys.push_back(ScriptKey{key, during, checks});
  };
  add(Key::character('#'));
  add(Key::character('1'));
  add(Key::character(KEY_ENTER));
  add(Key::character('#'));
  add(functionKey(6));
  add(Key::character('S'), true, 12);
  for (int i = 0; i < 100; ++i) add(Key::character(static_cast<uint8_t>('a' + i % 26)));
  add(Key::character('{'));
  KeyScriptWriter writer;
  std::string text;
  for (const ScriptKey& k : keys) text += writer.next(k);

  EXPECT_EQ(text.substr(0, 28), "{#}1{ENTER}\n{#}{F6}{DURING 1");
  size_t longest = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  EXPECT_LE(longest, 72u);
  EXPECT_EQ(parseKeyScript(text), keys);
}

}  // namespace
