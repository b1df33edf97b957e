// The key decoder fed the way the real terminal feeds it: characters, curses key codes and
// the escape delay running out, checked against the DOS key codes the programs expect.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/curses_api.h"

void PrintTo(const Key& key, std::ostream* out) {
  *out << keyName(key);
}

namespace {

struct Input {
  enum Kind { Character, KeyCode, TimeOut } kind;
  int value;
};

Input character(char32_t ch) {
  return {Input::Character, static_cast<int>(ch)};
}
Input keyCode(int code) {
  return {Input::KeyCode, code};
}
Input timeOut() {
  return {Input::TimeOut, 0};
}

// The bytes of a text, one character input each ("\x1b[A" is how a terminal sends Up).
std::vector<Input> typed(std::string_view text) {
  std::vector<Input> inputs;
  for (unsigned char c : text) inputs.push_back(character(c));
  return inputs;
}

std::vector<Input> typedThenTimeOut(std::string_view text) {
  std::vector<Input> inputs = typed(text);
  inputs.push_back(timeOut());
  return inputs;
}

std::vector<Key> decode(KeyDecoder& decoder, const std::vector<Input>& inputs) {
  std::vector<Key> keys;
  for (const Input& input : inputs) {
    std::vector<Key> more;
    switch (input.kind) {
      case Input::Character:
        more = decoder.feedCharacter(static_cast<char32_t>(input.value));
        break;
      case Input::KeyCode:
        more = decoder.feedKeyCode(input.value);
        break;
      case Input::TimeOut:
        more = decoder.timeOut();
        break;
    }
    keys.insert(keys.end(), more.begin(), more.end());
  }
  return keys;
}

std::vector<Key> decode(const std::vector<Input>& inputs) {
  KeyDecoder decoder;
  return decode(decoder, inputs);
}

Key ch(uint8_t c) {
  return Key::character(c);
}
Key scan(uint8_t s) {
  return Key::extended(s);
}
const Key ESC_KEY = Key::character(KEY_ESC);

struct Case {
  std::string what;
  std::vector<Input> inputs;
  std::vector<Key> expected;
};

void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.inputs), c.expected) << c.what;
  }
}

TEST(KeyDecoderTest, PlainAndControlCharacters) {
  expectAll({
      {"letter", typed("a"), {ch('a')}},
      {"capital", typed("Z"), {ch('Z')}},
      {"blank", typed(" "), {ch(' ')}},
      {"tilde", typed("~"), {ch('~')}},
      {"several at once", typed("C!9"), {ch('C'), ch('!'), ch('9')}},
      {"carriage return is ENTER", typed("\r"), {ch(KEY_ENTER)}},
      {"line feed is ENTER", typed("\n"), {ch(KEY_ENTER)}},
      {"curses ENTER key", {keyCode(CURSES_KEY_ENTER)}, {ch(KEY_ENTER)}},
      {"keypad ENTER in application mode", typed("\x1bOM"), {ch(KEY_ENTER)}},
      {"backspace character", typed("\b"), {ch(KEY_BACKSPACE)}},
      {"delete character is backspace", typed("\x7f"), {ch(KEY_BACKSPACE)}},
      {"curses backspace key", {keyCode(CURSES_KEY_BACKSPACE)}, {ch(KEY_BACKSPACE)}},
      {"TAB", typed("\t"), {ch(KEY_TAB)}},
      {"Ctrl-A stays a control character", typed("\x01"), {ch(1)}},
      {"NUL is the extended Ctrl-@", {character(0)}, {scan(3)}},
  });
}

TEST(KeyDecoderTest, UnicodeCharactersMapBackToCodePage437) {
  expectAll({
      {"e acute", {character(U'\u00e9')}, {ch(130)}},
      {"capital A umlaut", {character(U'\u00c4')}, {ch(142)}},
      {"medium shade", {character(U'\u2592')}, {ch(177)}},
      {"double horizontal line", {character(U'\u2550')}, {ch(205)}},
      {"smiling face is code 1", {character(U'\u263a')}, {ch(1)}},
      {"pound sign", {character(U'\u00a3')}, {ch(156)}},
      {"euro sign has no code", {character(U'\u20ac')}, {}},
      {"C1 control has no code", {character(0x85)}, {}},
      {"CJK character has no code", {character(U'\u4e2d')}, {}},
  });
}

TEST(KeyDecoderTest, CursesKeyCodes) {
  std::vector<Case> cases;
  for (int n = 1; n <= 10; ++n) {
    cases.push_back({"F" + std::to_string(n), {keyCode(KEY_F(n))}, {scan(SCAN_F1 + n - 1)}});
  }
  cases.insert(
      cases.end(),
      {
          {"F11", {keyCode(KEY_F(11))}, {scan(SCAN_F11)}},
          {"F12", {keyCode(KEY_F(12))}, {scan(SCAN_F12)}},
          {"Shift-F1 (F13)", {keyCode(KEY_F(13))}, {scan(SCAN_SHIFT_F1)}},
          {"Shift-F6 (F18)", {keyCode(KEY_F(18))}, {scan(SCAN_SHIFT_F1 + 5)}},
          {"Shift-F10 (F22)", {keyCode(KEY_F(22))}, {scan(93)}},
          {"Ctrl-F1 (F25)", {keyCode(KEY_F(25))}, {scan(SCAN_CTRL_F1)}},
          {"Ctrl-Shift-F2 (F38) counts as Ctrl", {keyCode(KEY_F(38))}, {scan(SCAN_CTRL_F1 + 1)}},
          {"Alt-F1 (F49)", {keyCode(KEY_F(49))}, {scan(SCAN_ALT_F1)}},
          {"Up", {keyCode(KEY_UP)}, {scan(SCAN_UP)}},
          {"Down", {keyCode(KEY_DOWN)}, {scan(SCAN_DOWN)}},
          {"Left", {keyCode(KEY_LEFT)}, {scan(SCAN_LEFT)}},
          {"Right", {keyCode(KEY_RIGHT)}, {scan(SCAN_RIGHT)}},
          {"Home", {keyCode(KEY_HOME)}, {scan(SCAN_HOME)}},
          {"End", {keyCode(KEY_END)}, {scan(SCAN_END)}},
          {"PgUp", {keyCode(KEY_PPAGE)}, {scan(SCAN_PGUP)}},
          {"PgDn", {keyCode(KEY_NPAGE)}, {scan(SCAN_PGDN)}},
          {"Ins", {keyCode(KEY_IC)}, {scan(SCAN_INS)}},
          {"Del", {keyCode(KEY_DC)}, {scan(SCAN_DEL)}},
          {"keypad upper left is Home", {keyCode(KEY_A1)}, {scan(SCAN_HOME)}},
          {"keypad lower right is PgDn", {keyCode(KEY_C3)}, {scan(SCAN_PGDN)}},
          {"Find (VT220 Home) is Home", {keyCode(KEY_FIND)}, {scan(SCAN_HOME)}},
          {"Select (VT220 End) is End", {keyCode(KEY_SELECT)}, {scan(SCAN_END)}},
          {"Shift-Left is Left, as on the PC", {keyCode(KEY_SLEFT)}, {scan(SCAN_LEFT)}},
          {"Shift-Del is Del", {keyCode(KEY_SDC)}, {scan(SCAN_DEL)}},
          {"back TAB is Shift-TAB", {keyCode(KEY_BTAB)}, {scan(15)}},
          {"mouse event is no key", {keyCode(KEY_MOUSE)}, {}},
          {"F0 is no key", {keyCode(KEY_F(0))}, {}},
          {"an extended code beyond the known keys", {keyCode(KEY_MAX + 7)}, {}},
      });
  expectAll(cases);
}

// The sequences terminals send when terminfo does not describe them, so curses passes the
// bytes on unchanged.
TEST(KeyDecoderTest, RawFunctionKeySequences) {
  expectAll({
      {"xterm F1", typed("\x1bOP"), {scan(SCAN_F1)}},
      {"xterm F2", typed("\x1bOQ"), {scan(SCAN_F2)}},
      {"xterm F3", typed("\x1bOR"), {scan(SCAN_F3)}},
      {"xterm F4", typed("\x1bOS"), {scan(SCAN_F4)}},
      {"VT220 F1", typed("\x1b[11~"), {scan(SCAN_F1)}},
      {"VT220 F2", typed("\x1b[12~"), {scan(SCAN_F2)}},
      {"VT220 F3", typed("\x1b[13~"), {scan(SCAN_F3)}},
      {"VT220 F4", typed("\x1b[14~"), {scan(SCAN_F4)}},
      {"F5", typed("\x1b[15~"), {scan(SCAN_F5)}},
      {"F6", typed("\x1b[17~"), {scan(SCAN_F6)}},
      {"F7", typed("\x1b[18~"), {scan(SCAN_F7)}},
      {"F10", typed("\x1b[21~"), {scan(SCAN_F10)}},
      {"F11", typed("\x1b[23~"), {scan(SCAN_F11)}},
      {"F12", typed("\x1b[24~"), {scan(SCAN_F12)}},
      {"Linux console F1", typed("\x1b[[A"), {scan(SCAN_F1)}},
      {"Linux console F2", typed("\x1b[[B"), {scan(SCAN_F2)}},
      {"Linux console F3", typed("\x1b[[C"), {scan(SCAN_F3)}},
      {"Linux console F4", typed("\x1b[[D"), {scan(SCAN_F4)}},
      {"Linux console F5", typed("\x1b[[E"), {scan(SCAN_F5)}},
      {"xterm Shift-F1", typed("\x1b[1;2P"), {scan(SCAN_SHIFT_F1)}},
      {"xterm Ctrl-F5", typed("\x1b[15;5~"), {scan(SCAN_CTRL_F1 + 4)}},
      {"xterm Alt-F6", typed("\x1b[17;3~"), {scan(SCAN_ALT_F1 + 5)}},
      {"old xterm Shift-F2", typed("\x1bO2Q"), {scan(SCAN_SHIFT_F1 + 1)}},
      {"rxvt Ctrl-F1", typed("\x1b[11^"), {scan(SCAN_CTRL_F1)}},
      {"rxvt Shift-F6", typed("\x1b[17$"), {scan(SCAN_SHIFT_F1 + 5)}},
  });
}

TEST(KeyDecoderTest, RawCursorKeySequences) {
  expectAll({
      {"Up", typed("\x1b[A"), {scan(SCAN_UP)}},
      {"Down", typed("\x1b[B"), {scan(SCAN_DOWN)}},
      {"Right", typed("\x1b[C"), {scan(SCAN_RIGHT)}},
      {"Left", typed("\x1b[D"), {scan(SCAN_LEFT)}},
      {"application Up", typed("\x1bOA"), {scan(SCAN_UP)}},
      {"application Down", typed("\x1bOB"), {scan(SCAN_DOWN)}},
      {"application Right", typed("\x1bOC"), {scan(SCAN_RIGHT)}},
      {"application Left", typed("\x1bOD"), {scan(SCAN_LEFT)}},
      {"Home", typed("\x1b[H"), {scan(SCAN_HOME)}},
      {"End", typed("\x1b[F"), {scan(SCAN_END)}},
      {"application Home", typed("\x1bOH"), {scan(SCAN_HOME)}},
      {"application End", typed("\x1bOF"), {scan(SCAN_END)}},
      {"VT220 Home", typed("\x1b[1~"), {scan(SCAN_HOME)}},
      {"VT220 End", typed("\x1b[4~"), {scan(SCAN_END)}},
      {"rxvt Home", typed("\x1b[7~"), {scan(SCAN_HOME)}},
      {"rxvt End", typed("\x1b[8~"), {scan(SCAN_END)}},
      {"Ins", typed("\x1b[2~"), {scan(SCAN_INS)}},
      {"Del", typed("\x1b[3~"), {scan(SCAN_DEL)}},
      {"PgUp", typed("\x1b[5~"), {scan(SCAN_PGUP)}},
      {"PgDn", typed("\x1b[6~"), {scan(SCAN_PGDN)}},
      {"Shift-Up is Up", typed("\x1b[1;2A"), {scan(SCAN_UP)}},
      {"Ctrl-Left", typed("\x1b[1;5D"), {scan(115)}},
      {"Ctrl-Right", typed("\x1b[1;5C"), {scan(116)}},
      {"Alt-Right", typed("\x1b[1;3C"), {scan(157)}},
      {"Ctrl-Del", typed("\x1b[3;5~"), {scan(147)}},
      {"rxvt Shift-Ins is Ins", typed("\x1b[2$"), {scan(SCAN_INS)}},
      {"Shift-TAB", typed("\x1b[Z"), {scan(15)}},
      {"keypad digit in application mode", typed("\x1bOp"), {ch('0')}},
      {"keypad minus in application mode", typed("\x1bOm"), {ch('-')}},
  });
}

// Sequences that are no keys (terminal replies, pasting marks) are swallowed whole, so no
// stray characters reach the programs.
TEST(KeyDecoderTest, UnknownSequencesLeaveNoCharacters) {
  expectAll({
      {"device attributes reply", typed("\x1b[?1;2c"), {}},
      {"bracketed paste mark", typed("\x1b[200~"), {}},
      {"unknown numbered key", typed("\x1b[99~"), {}},
      {"keypad centre", typed("\x1b[E"), {}},
      {"unknown Linux console key", typed("\x1b[[Z"), {}},
      {"unknown single shift", typed("\x1bOz"), {}},
      {"unknown sequence, then a letter", typed("\x1b[99~x"), {ch('x')}},
  });
}

TEST(KeyDecoderTest, EscapeKeyAndEscapeDigit) {
  std::vector<Case> cases;
  for (int n = 1; n <= 6; ++n) {
    std::string text = "\x1b" + std::to_string(n);
    cases.push_back({"ESC " + std::to_string(n), typed(text), {scan(SCAN_F1 + n - 1)}});
  }
  cases.insert(
      cases.end(),
      {
          {"lone ESC waits for the time-out", typed("\x1b"), {}},
          {"lone ESC after the time-out", typedThenTimeOut("\x1b"), {ESC_KEY}},
          {"time-out without ESC gives nothing", {timeOut()}, {}},
          {"ESC 7 is ESC and the digit",
           typed("\x1b"
                 "7"),
           {ESC_KEY, ch('7')}},
          {"ESC 0 is ESC and the digit",
           typed("\x1b"
                 "0"),
           {ESC_KEY, ch('0')}},
          {"ESC and a letter", typed("\x1bx"), {ESC_KEY, ch('x')}},
          {"ESC ESC", typedThenTimeOut("\x1b\x1b"), {ESC_KEY, ESC_KEY}},
          {"ESC then ENTER", typed("\x1b\r"), {ESC_KEY, ch(KEY_ENTER)}},
          {"ESC [ typed by hand", typedThenTimeOut("\x1b["), {ESC_KEY, ch('[')}},
          {"ESC O typed by hand", typedThenTimeOut("\x1bO"), {ESC_KEY, ch('O')}},
          {"sequence cut short is dropped", typedThenTimeOut("\x1b[1"), {}},
          {"ESC before a curses key", {character(27), keyCode(KEY_F(1))}, {ESC_KEY, scan(SCAN_F1)}},
          {"ESC inside a sequence starts afresh", typed("\x1b[1\x1b[A"), {scan(SCAN_UP)}},
          {"control character breaks a sequence", typed("\x1b[1\r"), {ch(KEY_ENTER)}},
          {"keys back to back",
           typed("\x1bOP\x1b[Bq\x1b"
                 "2"),
           {scan(SCAN_F1), scan(SCAN_DOWN), ch('q'), scan(SCAN_F2)}},
      });
  expectAll(cases);
}

// On a screen whose ESC is a key of its own, ESC and a digit are two keys, and a lone ESC is not
// held back for a digit; escape sequences still make their keys.
TEST(KeyDecoderTest, EscapeDigitsTurnedOffGiveEscAndTheDigit) {
  KeyDecoder decoder;
  decoder.setEscapeDigits(false);
  EXPECT_EQ(decode(decoder, typed("abc\x1b"
                                  "1995")),
            (std::vector<Key>{ch('a'), ch('b'), ch('c'), ESC_KEY, ch('1'), ch('9'), ch('9'), ch('5')}));
  decode(decoder, typed("\x1b"));
  EXPECT_TRUE(decoder.waiting());
  EXPECT_FALSE(decoder.waitingAfterEscape());
  EXPECT_EQ(decode(decoder, {timeOut()}), std::vector<Key>{ESC_KEY});
  EXPECT_EQ(decode(decoder, typed("\x1b[A\x1bOP")), (std::vector<Key>{scan(SCAN_UP), scan(SCAN_F1)}));
  decoder.setEscapeDigits(true);
  EXPECT_EQ(decode(decoder, typed("\x1b"
                                  "1")),
            std::vector<Key>{scan(SCAN_F1)});
}

TEST(KeyDecoderTest, WaitingWhileASequenceIsIncomplete) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.waiting());
  decode(decoder, typed("\x1b"));
  EXPECT_TRUE(decoder.waiting());
  decode(decoder, typed("[1"));
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decode(decoder, typed("5~")), std::vector<Key>{scan(SCAN_F5)});
  EXPECT_FALSE(decoder.waiting());

  decode(decoder, typed("\x1b"));
  EXPECT_EQ(decode(decoder, {timeOut()}), std::vector<Key>{ESC_KEY});
  EXPECT_FALSE(decoder.waiting());
  // After a time-out the decoder starts afresh: the next characters are plain keys.
  decode(decoder, typed("\x1b[2"));
  decode(decoder, {timeOut()});
  EXPECT_EQ(decode(decoder, typed("1~")), (std::vector<Key>{ch('1'), ch('~')}));
}

}  // namespace
