#include "addresser/vcard.h"

#include <utility>

#include "transfer/transfer_text.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t FOLD_AFTER = 75;

struct LogicalLine {
  long line;
  std::string text;
};

// The text's lines with the folded ones joined to the line they continue.
std::vector<LogicalLine> unfoldedLines(std::string_view text) {
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
  std::vector<LogicalLine> lines;
  long number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
      lines.back().text.append(line.substr(1));
    } else {
      lines.push_back({number, std::string(line)});
    }
  }
  return lines;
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

VcardProperty parseProperty(long line, std::string_view text, size_t colon) {
  VcardProperty property;
  property.line = line;
  property.value = std::string(text.substr(colon + 1));
  std::vector<std::string> head = splitUnescaped(text.substr(0, colon), ';', true);
  std::string name = toCapitals(head[0]);
  size_t dot = name.find('.');
  property.name = dot == std::string::npos ? name : name.substr(dot + 1);
  for (size_t i = 1; i < head.size(); ++i) {
    std::string parameter = toCapitals(head[i]);
    size_t equals = parameter.find('=');
    std::string key = equals == std::string::npos ? "TYPE" : parameter.substr(0, equals);
    std::string values = equals == std::string::npos ? parameter : parameter.substr(equals + 1);
    if (key == "PREF") property.preferred = true;
    if (key != "TYPE") continue;
    for (const std::string& type : splitUnescaped(values, ',', true)) {
      property.types.push_back(type);
      if (type == "PREF") property.preferred = true;
    }
  }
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
    if (!inCard && isBlank(line.text)) continue;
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
