#include "console/key_decoder.h"

#include <optional>
#include <utility>

#include "base/cp437.h"
#include "console/curses_api.h"

namespace {

constexpr char32_t ESC = 27;
// A sequence that runs on longer than this is not a key; it is dropped.
constexpr size_t MAX_SEQUENCE_LENGTH = 32;
// The numbering follows the order of the F11 and F12 scan codes (plain, Shift, Ctrl, Alt).
enum class Modifier { None = 0, Shift = 1, Ctrl = 2, Alt = 3 };

Key cursorKey(uint8_t plainScan, Modifier modifier) {
  for (const CursorScans& scans : CURSOR_SCANS) {
    if (scans.plain != plainScan) continue;
    if (modifier == Modifier::Ctrl) return Key::extended(scans.ctrl);
    if (modifier == Modifier::Alt) return Key::extended(scans.alt);
  }
  return Key::extended(plainScan);
}

// F1-F12 with a modifier. The shifted, Ctrl and Alt variants have scan codes of their own, so
// the programs refuse them like any other key they do not know.
Key functionKeyWith(int number, Modifier modifier) {
  if (number <= 10) {
    uint8_t first = SCAN_F1;
    if (modifier == Modifier::Shift) first = SCAN_SHIFT_F1;
    if (modifier == Modifier::Ctrl) first = SCAN_CTRL_F1;
    if (modifier == Modifier::Alt) first = SCAN_ALT_F1;
    return Key::extended(static_cast<uint8_t>(first + number - 1));
  }
  // F11 and F12: 133/134, then Shift 135/136, Ctrl 137/138, Alt 139/140.
  int step = static_cast<int>(modifier);
  return Key::extended(static_cast<uint8_t>(SCAN_F11 + (number - 11) + 2 * step));
}

// The modifier parameter of xterm-style sequences ("\e[1;5A"): one more than a bit set of
// Shift 1, Alt 2, Ctrl 4. Ctrl wins over Alt, Alt over Shift.
Modifier modifierFromParameter(int parameter) {
  int bits = parameter - 1;
  if (bits <= 0) return Modifier::None;
  if (bits & 4) return Modifier::Ctrl;
  if (bits & 2) return Modifier::Alt;
  if (bits & 1) return Modifier::Shift;
  return Modifier::None;
}

std::optional<Key> characterKey(char32_t ch) {
  if (ch == '\r' || ch == '\n') return Key::character(KEY_ENTER);
  if (ch == 8 || ch == 127) return Key::character(KEY_BACKSPACE);
  if (ch == 0) return Key::extended(SCAN_NUL);
  if (ch < 127) return Key::character(static_cast<uint8_t>(ch));
  if (auto byte = unicodeToCp437(ch)) return Key::character(*byte);
  return std::nullopt;  // a character that code page 437 cannot show
}

void append(std::vector<Key>& keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

void append(std::vector<Key>& keys, std::optional<Key> key) {
  if (key) keys.push_back(*key);
}

// A cursor key or a function key, before its modifier is applied.
struct NamedKey {
  uint8_t cursorScan = 0;  // the plain scan code of a cursor key, or 0
  int functionNumber = 0;  // 1-12 for F1-F12, or 0
};

Key withModifier(NamedKey key, Modifier modifier) {
  if (key.functionNumber > 0) return functionKeyWith(key.functionNumber, modifier);
  return cursorKey(key.cursorScan, modifier);
}

constexpr NamedKey cursor(uint8_t scan) {
  return NamedKey{scan, 0};
}
constexpr NamedKey function(int number) {
  return NamedKey{0, number};
}

// Keys that end in a letter, in both "\e[" and "\eO" sequences: cursor keys and F1-F4.
struct LetterEntry {
  char32_t final;
  NamedKey key;
};

constexpr LetterEntry LETTER_KEYS[] = {
    {'A', cursor(SCAN_UP)},   {'B', cursor(SCAN_DOWN)}, {'C', cursor(SCAN_RIGHT)},
    {'D', cursor(SCAN_LEFT)}, {'H', cursor(SCAN_HOME)}, {'F', cursor(SCAN_END)},
    {'P', function(1)},       {'Q', function(2)},       {'R', function(3)},
    {'S', function(4)},
};

std::optional<Key> letterKey(char32_t final, Modifier modifier) {
  for (const LetterEntry& entry : LETTER_KEYS) {
    if (entry.final == final) return withModifier(entry.key, modifier);
  }
  return std::nullopt;
}

// Keys of the form "\e[n~": VT220 and xterm editing keys (rxvt's Home and End are 7 and 8)
// and function keys.
struct NumberedEntry {
  int number;
  NamedKey key;
};

constexpr NumberedEntry NUMBERED_KEYS[] = {
    {1, cursor(SCAN_HOME)}, {2, cursor(SCAN_INS)},  {3, cursor(SCAN_DEL)},  {4, cursor(SCAN_END)},
    {5, cursor(SCAN_PGUP)}, {6, cursor(SCAN_PGDN)}, {7, cursor(SCAN_HOME)}, {8, cursor(SCAN_END)},
    {11, function(1)},      {12, function(2)},      {13, function(3)},      {14, function(4)},
    {15, function(5)},      {17, function(6)},      {18, function(7)},      {19, function(8)},
    {20, function(9)},      {21, function(10)},     {23, function(11)},     {24, function(12)},
};

std::optional<Key> numberedKey(int number, Modifier modifier) {
  for (const NumberedEntry& entry : NUMBERED_KEYS) {
    if (entry.number == number) return withModifier(entry.key, modifier);
  }
  return std::nullopt;
}

// The numeric keypad in application mode: "\eOp" ... "\eOy" are the digits, "\eOM" ENTER.
std::optional<Key> keypadKey(char32_t final) {
  if (final >= 'p' && final <= 'y') return Key::character(static_cast<uint8_t>('0' + final - 'p'));
  constexpr std::pair<char32_t, uint8_t> OTHERS[] = {
      {'M', KEY_ENTER}, {'X', '='}, {'j', '*'}, {'k', '+'},
      {'l', ','},       {'m', '-'}, {'n', '.'}, {'o', '/'},
  };
  for (const auto& [code, ch] : OTHERS) {
    if (code == final) return Key::character(ch);
  }
  return std::nullopt;
}

bool isParameterChar(char32_t ch) {
  return ch >= 0x30 && ch <= 0x3F;
}
bool isIntermediateChar(char32_t ch) {
  return ch >= 0x20 && ch <= 0x2F;
}
bool isFinalChar(char32_t ch) {
  return ch >= 0x40 && ch <= 0x7E;
}

// The numbers of a parameter text such as "1;5"; empty when it holds anything but digits and
// semicolons (private sequences, which are no keys).
std::optional<std::vector<int>> parseParameters(std::u32string_view text) {
  std::vector<int> numbers{0};
  for (char32_t ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      numbers.back() = numbers.back() * 10 + static_cast<int>(ch - '0');
      if (numbers.back() > 9999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// How far a held-back sequence has got.
enum class Progress {
  Incomplete,   // more characters are needed
  Complete,     // the sequence is whole; `key` is its key, or empty for a sequence we ignore
  NotSequence,  // ESC was followed by a character that starts no sequence: ESC is a key
  Broken,       // the last character cannot continue the sequence
};

struct Classified {
  Progress progress = Progress::Incomplete;
  std::optional<Key> key;
};

Classified complete(std::optional<Key> key) {
  return {Progress::Complete, key};
}

// A control sequence: "\e[", numbers separated by ";", one final character. xterm passes a
// modifier as the second number ("\e[1;5A"); rxvt marks it with the final character of
// "\e[n~" instead ("$" Shift, "^" Ctrl, "@" Ctrl-Shift).
Classified classifyControlSequence(std::u32string_view body) {
  char32_t last = body.back();
  bool rxvtShift = last == '$';
  if (!rxvtShift && (isParameterChar(last) || isIntermediateChar(last))) {
    return {Progress::Incomplete, {}};
  }
  if (!rxvtShift && !isFinalChar(last)) return {Progress::Broken, {}};
  size_t parameterEnd = 0;
  while (parameterEnd < body.size() - 1 && isParameterChar(body[parameterEnd])) ++parameterEnd;
  auto numbers = parseParameters(body.substr(0, parameterEnd));
  if (!numbers || parameterEnd != body.size() - 1) return complete(std::nullopt);
  Modifier modifier = numbers->size() > 1 ? modifierFromParameter((*numbers)[1]) : Modifier::None;
  switch (last) {
    case '~':
      return complete(numberedKey((*numbers)[0], modifier));
    case '$':
      return complete(numberedKey((*numbers)[0], Modifier::Shift));
    case '^':
    case '@':
      return complete(numberedKey((*numbers)[0], Modifier::Ctrl));
    case 'Z':
      return complete(Key::extended(SCAN_SHIFT_TAB));
    default:
      return complete(letterKey(last, modifier));
  }
}

// "\eO" followed by an optional modifier digit and a final character.
Classified classifySingleShift(std::u32string_view body) {
  char32_t last = body.back();
  if (last >= '0' && last <= '9') return {Progress::Incomplete, {}};
  if (!isFinalChar(last)) return {Progress::Broken, {}};
  Modifier modifier = Modifier::None;
  if (body.size() == 2) modifier = modifierFromParameter(static_cast<int>(body[0] - '0'));
  if (body.size() > 2) return complete(std::nullopt);
  if (auto key = letterKey(last, modifier)) return complete(key);
  return complete(modifier == Modifier::None ? keypadKey(last) : std::nullopt);
}

// The Linux console's F1-F5: "\e[[A" ... "\e[[E".
Classified classifyConsoleFunctionKey(std::u32string_view body) {
  if (body.empty()) return {Progress::Incomplete, {}};
  char32_t last = body[0];
  if (last >= 'A' && last <= 'E')
    return complete(functionKeyWith(static_cast<int>(last - 'A') + 1, Modifier::None));
  if (isFinalChar(last)) return complete(std::nullopt);
  return {Progress::Broken, {}};
}

// Classifies ESC and what followed it.
Classified classify(std::u32string_view pending) {
  std::u32string_view body = pending.substr(1);
  if (body.empty()) return {Progress::Incomplete, {}};
  if (pending.size() > MAX_SEQUENCE_LENGTH) return complete(std::nullopt);
  char32_t first = body[0];
  if (body.size() == 1) {
    if (first >= '1' && first <= '6')
      return complete(functionKeyWith(static_cast<int>(first - '0'), Modifier::None));
    if (first == '[' || first == 'O') return {Progress::Incomplete, {}};
    return {Progress::NotSequence, {}};
  }
  if (first == 'O') return classifySingleShift(body.substr(1));
  if (body[1] == '[') return classifyConsoleFunctionKey(body.substr(2));
  return classifyControlSequence(body.substr(1));
}

// The curses key codes of the cursor keys. The shifted cursor keys give the same codes as the
// plain ones, as on the PC; keypad corners and the VT220 Find and Select keys stand for Home,
// End, PgUp and PgDn.
struct LibraryEntry {
  int code;
  uint8_t cursorScan;
};

constexpr LibraryEntry LIBRARY_CURSOR_KEYS[] = {
    {KEY_UP, SCAN_UP},       {KEY_DOWN, SCAN_DOWN},  {KEY_LEFT, SCAN_LEFT},
    {KEY_RIGHT, SCAN_RIGHT}, {KEY_HOME, SCAN_HOME},  {KEY_END, SCAN_END},
    {KEY_PPAGE, SCAN_PGUP},  {KEY_NPAGE, SCAN_PGDN}, {KEY_IC, SCAN_INS},
    {KEY_DC, SCAN_DEL},      {KEY_A1, SCAN_HOME},    {KEY_A3, SCAN_PGUP},
    {KEY_C1, SCAN_END},      {KEY_C3, SCAN_PGDN},    {KEY_FIND, SCAN_HOME},
    {KEY_SELECT, SCAN_END},  {KEY_LL, SCAN_END},     {KEY_SR, SCAN_UP},
    {KEY_SF, SCAN_DOWN},     {KEY_SLEFT, SCAN_LEFT}, {KEY_SRIGHT, SCAN_RIGHT},
    {KEY_SHOME, SCAN_HOME},  {KEY_SEND, SCAN_END},   {KEY_SPREVIOUS, SCAN_PGUP},
    {KEY_SNEXT, SCAN_PGDN},  {KEY_SIC, SCAN_INS},    {KEY_SDC, SCAN_DEL},
};

// Keys of the curses library's own codes.
std::optional<Key> libraryKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(63)) {
    // terminfo numbers the shifted keys F13-F24, Ctrl F25-F36, Ctrl-Shift F37-F48, Alt F49-F60
    // and Alt-Shift F61-F63.
    int index = code - KEY_F(1);
    constexpr Modifier GROUPS[] = {Modifier::None, Modifier::Shift, Modifier::Ctrl,
                                   Modifier::Ctrl, Modifier::Alt,   Modifier::Alt};
    return functionKeyWith(index % 12 + 1, GROUPS[index / 12]);
  }
  for (const LibraryEntry& entry : LIBRARY_CURSOR_KEYS) {
    if (entry.code == code) return Key::extended(entry.cursorScan);
  }
  if (code == CURSES_KEY_ENTER) return Key::character(KEY_ENTER);
  if (code == CURSES_KEY_BACKSPACE) return Key::character(KEY_BACKSPACE);
  if (code == KEY_BTAB) return Key::extended(SCAN_SHIFT_TAB);
  return std::nullopt;
}

}  // namespace

std::vector<Key> KeyDecoder::feedCharacter(char32_t ch) {
  if (!pending_.empty()) return continueSequence(ch);
  if (ch == ESC) {
    pending_.push_back(ESC);
    return {};
  }
  std::vector<Key> keys;
  append(keys, characterKey(ch));
  return keys;
}

std::vector<Key> KeyDecoder::continueSequence(char32_t ch) {
  if (!escapeDigits_ && pending_ == U"\x1b" && ch >= '1' && ch <= '6') {
    pending_.clear();
    return {Key::character(KEY_ESC), Key::character(static_cast<uint8_t>(ch))};
  }
  pending_.push_back(ch);
  Classified result = classify(pending_);
  if (result.progress == Progress::Incomplete) return {};
  pending_.clear();
  std::vector<Key> keys;
  switch (result.progress) {
    case Progress::Complete:
      append(keys, result.key);
      break;
    case Progress::NotSequence:
      keys.push_back(Key::character(KEY_ESC));
      append(keys, feedCharacter(ch));
      break;
    case Progress::Broken:
      // What was held back is dropped; the new character starts afresh (it may be an ESC).
      append(keys, feedCharacter(ch));
      break;
    case Progress::Incomplete:
      break;
  }
  return keys;
}

std::vector<Key> KeyDecoder::feedKeyCode(int code) {
  // A held-back ESC before a key that curses decoded is a key of its own.
  std::vector<Key> keys = timeOut();
  append(keys, libraryKey(code));
  return keys;
}

std::vector<Key> KeyDecoder::timeOut() {
  std::vector<Key> keys;
  // ESC alone, or ESC and one character ("[" or "O") that went no further, are what the user
  // typed; a longer sequence cut short is no key at all.
  if (!pending_.empty() && pending_.size() <= 2) {
    keys.push_back(Key::character(KEY_ESC));
    if (pending_.size() == 2) append(keys, characterKey(pending_[1]));
  }
  pending_.clear();
  return keys;
}
