#include "addresser/vcard.h"

#include <utility>

#include "base/text_encoding.h"
#include "base/text_routines.h"
#include "transfer/transfer_text.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t FOLD_AFTER = 75;

struct LogicalLine {
  long line;
  std::string text;
};

// Whether a content line's parameters (the text before its value) name the encoding.
bool namesEncoding(std::string_view line, std::string_view encoding) {
  size_t colon = line.find(':');
  std::string head = toCapitals(line.substr(0, colon));
  return head.find(std::string(encoding)) != std::string::npos;
}

bool isQuotedPrintableLine(std::string_view line) { return namesEncoding(line, "QUOTED-PRINTABLE"); }

bool isBase64Line(std::string_view line) {
  return namesEncoding(line, "BASE64") || namesEncoding(line, "ENCODING=B");
}

// The text's lines with the folded ones joined to the line they continue: a line that begins
// with a blank or tab, a line after a quoted-printable soft line break, and the lines of a 2.1
// base64 value, which end at a blank line.
std::vector<LogicalLine> unfoldedLines(std::string_view text) {
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
  std::vector<LogicalLine> lines;
  long number = 0;
  bool softBreak = false;  // the line before is quoted-printable and ends with "="
  bool inBase64 = false;   // the line before holds a base64 value
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool continues = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    if (softBreak) {
      lines.back().text.pop_back();
      lines.back().text.append(line);
    } else if (continues && !lines.empty()) {
      lines.back().text.append(line.substr(1));
    } else if (inBase64 && !line.empty() && line.find(':') == std::string_view::npos) {
      lines.back().text.append(line);
      continue;
    } else {
      lines.push_back({number, std::string(line)});
      inBase64 = isBase64Line(line);
    }
    const std::string& last = lines.back().text;
    softBreak = !last.empty() && last.back() == '=' && isQuotedPrintableLine(last);
  }
  return lines;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A quoted-printable value's bytes: "=XX" is the byte of two hexadecimal digits; an "=" that
// does not begin one stands for itself. A line break in the value becomes LF.
std::string quotedPrintableBytes(std::string_view value) {
  std::string bytes;
  for (size_t i = 0; i < value.size(); ++i) {
    bool escape = value[i] == '=' && i + 2 < value.size();
    int high = escape ? hexDigit(value[i + 1]) : -1;
    int low = escape ? hexDigit(value[i + 2]) : -1;
    if (high >= 0 && low >= 0) {
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      bytes += value[i];
    }
  }
  std::string lines;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lines += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      lines += bytes[i];
    }
  }
  return lines;
}

// The value in UTF-8 when it names a character set; a set that iconv does not know, or bytes
// that are not text of it, keep their bytes and name the set in badCharset.
void convertCharset(VcardProperty& property, const std::string& charset) {
  if (charset.empty() || charset == "UTF-8" || charset == "US-ASCII") return;
  CharsetText converted = charsetToUtf8(property.value, charset);
  if (converted.utf8) {
    property.value = *converted.utf8;
  } else {
    property.badCharset = charset;
  }
}

// Where the value of a content line begins: the first colon that is not inside a quoted
// parameter value.
size_t valueColon(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

// Splits at the separator where it is not escaped by a backslash (or inside quotes, when asked).
std::vector<std::string> splitUnescaped(std::string_view text, char separator, bool honourQuotes) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size() && !honourQuotes) {
      parts.back() += c;
      parts.back() += text[++i];
    } else if (c == '"' && honourQuotes) {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool isEncodingWord(const std::string& word) {
  return word == "QUOTED-PRINTABLE" || word == "BASE64" || word == "B" || word == "8BIT" || word == "7BIT";
}

VcardProperty parseProperty(long line, std::string_view text, size_t colon) {
  VcardProperty property;
  property.line = line;
  property.value = std::string(text.substr(colon + 1));
  std::vector<std::string> head = splitUnescaped(text.substr(0, colon), ';', true);
  std::string name = toCapitals(head[0]);
  size_t dot = name.find('.');
  property.name = dot == std::string::npos ? name : name.substr(dot + 1);
  std::string encoding, charset;
  for (size_t i = 1; i < head.size(); ++i) {
    std::string parameter = toCapitals(head[i]);
    size_t equals = parameter.find('=');
    std::string key = equals == std::string::npos ? "TYPE" : parameter.substr(0, equals);
    std::string values = equals == std::string::npos ? parameter : parameter.substr(equals + 1);
    if (key == "TYPE" && isEncodingWord(values)) key = "ENCODING";  // a bare 2.1 word
    if (key == "PREF") property.preferred = true;
    if (key == "ENCODING") encoding = values;
    if (key == "CHARSET") charset = values;
    if (key != "TYPE") continue;
    for (const std::string& type : splitUnescaped(values, ',', true)) {
      property.types.push_back(type);
      if (type == "PREF") property.preferred = true;
    }
  }
  if (encoding == "BASE64" || encoding == "B") {
    property.binary = true;
    property.value.clear();
  } else if (encoding == "QUOTED-PRINTABLE") {
    property.value = quotedPrintableBytes(property.value);
  }
  convertCharset(property, charset);
  return property;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

VcardText readVcards(std::string_view text) {
  VcardText result;
  auto fail = [&](long line, std::string what) {
    result.errorLine = line;
    result.error = std::move(what);
    return result;
  };
  bool inCard = false;
  for (const LogicalLine& line : unfoldedLines(text)) {
    if (isBlank(line.text)) continue;  // between cards, or the end of a 2.1 base64 value
    size_t colon = valueColon(line.text);
    if (colon == std::string::npos) return fail(line.line, "a line without a colon");
    VcardProperty property = parseProperty(line.line, line.text, colon);
    bool isVcard = toCapitals(property.value) == "VCARD";
    if (property.name == "BEGIN" && isVcard) {
      if (inCard) return fail(line.line, "BEGIN:VCARD inside a vCard");
      inCard = true;
      result.cards.push_back(Vcard{line.line, {}});
    } else if (!inCard) {
      return fail(line.line, "text outside BEGIN:VCARD and END:VCARD");
    } else if (property.name == "END" && isVcard) {
      inCard = false;
    } else {
      result.cards.back().properties.push_back(std::move(property));
    }
  }
  if (inCard) {
    long begun = result.cards.back().line;
    result.cards.pop_back();
    return fail(begun, "vCard without END:VCARD");
  }
  return result;
}

std::string vcardText(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    char next = value[++i];
    text += next == 'n' || next == 'N' ? '\n' : next;
  }
  return text;
}

std::vector<std::string> vcardComponents(std::string_view value) {
  std::vector<std::string> components = splitUnescaped(value, ';', false);
  for (std::string& component : components) component = vcardText(component);
  return components;
}

std::string vcardEscaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == ',' || c == ';') escaped += '\\';
    if (c == '\n') {
      escaped += "\\n";
      continue;
    }
    escaped += c;
  }
  return escaped;
}

std::string vcardLine(std::string_view line) {
  std::string folded;
  size_t room = FOLD_AFTER;
  while (line.size() > room) {
    size_t cut = room;
    // Never between the bytes of one UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    folded.append(line.substr(0, cut));
    folded += "\r\n ";
    line.remove_prefix(cut);
    room = FOLD_AFTER - 1;  // the blank that begins a continued line counts
  }
  folded.append(line);
  folded += "\r\n";
  return folded;
}
