#include "console/key_script.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "base/cp437.h"
#include "base/text_routines.h"

namespace {

// A script line that runs on longer than this is broken before the next key.
constexpr int LONGEST_LINE = 72;
// The most looks at the keyboard a {DURING n} counts.
constexpr long MOST_CHECKS = 1'000'000'000;
constexpr const char* DURING_WITHOUT_KEY = "{DURING} must be followed by a key";

struct NamedKey {
  std::string name;
  Key key;
};

// The names of the cursor keys by their plain scan codes.
struct CursorName {
  const char* name;
  uint8_t plain;
};

constexpr CursorName CURSOR_NAMES[] = {
    {"UP", SCAN_UP},     {"DOWN", SCAN_DOWN}, {"LEFT", SCAN_LEFT}, {"RIGHT", SCAN_RIGHT},
    {"HOME", SCAN_HOME}, {"END", SCAN_END},   {"PGUP", SCAN_PGUP}, {"PGDN", SCAN_PGDN},
    {"INS", SCAN_INS},   {"DEL", SCAN_DEL},
};

void addFunctionKeys(std::vector<NamedKey>& names, const std::string& prefix, uint8_t f1,
                     uint8_t f11) {
  for (int n = 1; n <= 10; ++n) {
    names.push_back({prefix + "F" + std::to_string(n), Key::extended(static_cast<uint8_t>(f1 + n - 1))});
  }
  names.push_back({prefix + "F11", Key::extended(f11)});
  names.push_back({prefix + "F12", Key::extended(static_cast<uint8_t>(f11 + 1))});
}

// Every named key, each key once: the same table reads and writes the names.
const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> names = [] {
    std::vector<NamedKey> table = {
        {"ENTER", Key::character(KEY_ENTER)},
        {"ESC", Key::character(KEY_ESC)},
        {"BS", Key::character(KEY_BACKSPACE)},
        {"TAB", Key::character(KEY_TAB)},
        {"SHIFT-TAB", Key::extended(SCAN_SHIFT_TAB)},
        {"CTRL-@", Key::extended(SCAN_NUL)},
    };
    addFunctionKeys(table, "", SCAN_F1, SCAN_F11);
    addFunctionKeys(table, "SHIFT-", SCAN_SHIFT_F1, SCAN_SHIFT_F11);
    addFunctionKeys(table, "CTRL-", SCAN_CTRL_F1, SCAN_CTRL_F11);
    addFunctionKeys(table, "ALT-", SCAN_ALT_F1, SCAN_ALT_F11);
    for (const CursorName& cursor : CURSOR_NAMES) {
      for (const CursorScans& scans : CURSOR_SCANS) {
        if (scans.plain != cursor.plain) continue;
        table.push_back({cursor.name, Key::extended(scans.plain)});
        table.push_back({std::string("CTRL-") + cursor.name, Key::extended(scans.ctrl)});
        table.push_back({std::string("ALT-") + cursor.name, Key::extended(scans.alt)});
      }
    }
    // The control characters that have no name of their own: Ctrl-A is 1 ... Ctrl-_ is 31.
    for (uint8_t code = 1; code < 32; ++code) {
      if (code == KEY_BACKSPACE || code == KEY_TAB || code == KEY_ENTER || code == KEY_ESC) continue;
      table.push_back({std::string("CTRL-") + static_cast<char>('@' + code), Key::character(code)});
    }
    return table;
  }();
  return names;
}

// A whole number of digits only, at most `most`.
std::optional<long> wholeNumber(std::string_view digits, long most) {
  if (digits.empty()) return std::nullopt;
  long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > most) return std::nullopt;
  }
  return value;
}

std::optional<Key> keyOfName(const std::string& name) {
  if (name == "#") return Key::character('#');  // a "#" that starts a line
  for (const NamedKey& named : namedKeys()) {
    if (named.name == name) return named.key;
  }
  if (name.rfind("SCAN ", 0) == 0) {
    if (auto scan = wholeNumber(std::string_view(name).substr(5), 255); scan && *scan > 0) {
      return Key::extended(static_cast<uint8_t>(*scan));
    }
  }
  return std::nullopt;
}

// Reads a script from the start: its position by line and column as it goes.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view text) : text_(text) {}

  std::vector<ScriptKey> readAll() {
    std::vector<ScriptKey> keys;
    ScriptKey next;            // the next key, with the {DURING} mark that went before it
    int markLine = 0, markColumn = 0;  // where that mark stands
    while (pos_ < text_.size()) {
      if (atLineStart_ && text_[pos_] == '#') {
        skipLine();
        continue;
      }
      if (takeLineBreak()) continue;
      int line = line_, column = column_;
      if (auto mark = readDuringMark()) {
        if (next.during) throw KeyScriptError(line, column, DURING_WITHOUT_KEY);
        next = *mark;
        markLine = line, markColumn = column;
        continue;
      }
      next.key = readKey();
      keys.push_back(next);
      next = ScriptKey{};
    }
    if (next.during) throw KeyScriptError(markLine, markColumn, DURING_WITHOUT_KEY);
    return keys;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const {
    throw KeyScriptError(line_, column_, problem);
  }

  void skipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  }

  // A line break (LF, or CR LF as an editor may write it).
  bool takeLineBreak() {
    size_t length = 0;
    if (text_[pos_] == '\n') length = 1;
    if (text_.substr(pos_, 2) == "\r\n") length = 2;
    if (length == 0) return false;
    pos_ += length;
    ++line_;
    column_ = 1;
    atLineStart_ = true;
    return true;
  }

  void advance(size_t bytes) {
    pos_ += bytes;
    ++column_;
    atLineStart_ = false;
  }

  // The name between braces at the position (the position at its "{"), in capitals.
  std::string braceName() {
    size_t close = text_.find('}', pos_ + 1);
    size_t lineEnd = text_.find_first_of("\r\n", pos_ + 1);
    if (close == std::string_view::npos || close > lineEnd) fail("\"{\" without its \"}\" (a brace is \"{{\")");
    return toCapitals(text_.substr(pos_ + 1, close - pos_ - 1));
  }

  // Moves past a name in braces (names are ASCII: one column a byte).
  void skipBraces(const std::string& name) {
    pos_ += name.size() + 2;
    column_ += static_cast<int>(name.size()) + 2;
    atLineStart_ = false;
  }

  // Takes "{DURING}" or "{DURING n}" at the position.
  std::optional<ScriptKey> readDuringMark() {
    if (text_[pos_] != '{' || text_.substr(pos_, 2) == "{{") return std::nullopt;
    std::string name = braceName();
    if (name != "DURING" && name.rfind("DURING ", 0) != 0) return std::nullopt;
    ScriptKey mark;
    mark.during = true;
    if (name != "DURING") {
      auto checks = wholeNumber(std::string_view(name).substr(7), MOST_CHECKS);
      if (!checks) fail("{DURING n} counts looks at the keyboard: a whole number up to 1000000000");
      mark.checksBefore = *checks;
    }
    skipBraces(name);
    return mark;
  }

  Key readKey() {
    if (text_.substr(pos_, 2) == "{{") {
      skipBraces("");
      return Key::character('{');
    }
    if (text_[pos_] == '{') {
      std::string name = braceName();
      std::optional<Key> key = keyOfName(name);
      if (!key) fail("unknown key name {" + std::string(text_.substr(pos_ + 1, name.size())) + "}");
      skipBraces(name);
      return *key;
    }
    auto decoded = decodeUtf8At(text_, pos_);
    if (!decoded) fail("malformed UTF-8 text");
    auto [ch, length] = *decoded;
    if (ch == '\t') {
      advance(length);
      return Key::character(KEY_TAB);
    }
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      fail(describeCharacter(ch) + " is no key here: name it ({ENTER}, {CTRL-A} ...)");
    }
    std::optional<uint8_t> code = unicodeToCp437(ch);
    if (!code) fail(describeCharacter(ch) + " is no key of the keyboard (code page 437 has no such character)");
    advance(length);
    return Key::character(*code);
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  bool atLineStart_ = true;
};

}  // namespace

KeyScriptError::KeyScriptError(int line, int column, const std::string& problem)
    : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + problem),
      line_(line),
      column_(column),
      problem_(problem) {}

std::vector<ScriptKey> parseKeyScript(std::string_view text) {
  return ScriptReader(text).readAll();
}

std::string keyNotation(const Key& key) {
  if (key.isChar('{')) return "{{";
  if (!key.isExtended() && key.code >= 32 && key.code < 127) return std::string(1, static_cast<char>(key.code));
  for (const NamedKey& named : namedKeys()) {
    if (named.key == key) return "{" + named.name + "}";
  }
  if (key.isExtended()) return "{SCAN " + std::to_string(key.scan) + "}";
  return utf8Encode(cp437ToUnicode(key.code));
}

std::string scriptKeyNotation(const ScriptKey& key) {
  std::string mark;
  if (key.during) {
    mark = key.checksBefore == 0 ? "{DURING}" : "{DURING " + std::to_string(key.checksBefore) + "}";
  }
  return mark + keyNotation(key.key);
}

std::string KeyScriptWriter::next(const ScriptKey& key) {
  std::string notation = scriptKeyNotation(key);
  std::string text;
  if (lineLength_ > 0 && lineLength_ + static_cast<int>(notation.size()) > LONGEST_LINE) {
    text = "\n";
    lineLength_ = 0;
  }
  if (lineLength_ == 0 && notation == "#") notation = "{#}";
  text += notation;
  lineLength_ += static_cast<int>(notation.size());
  if (key.key.isChar(KEY_ENTER)) {
    text += "\n";
    lineLength_ = 0;
  }
  return text;
}
