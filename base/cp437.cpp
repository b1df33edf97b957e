#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <unordered_map>

namespace {

// Unicode equivalents of the 256 code page 437 bytes; 1-31 and 127 are the PC's glyphs
// (smiling faces, card suits, arrows), not control codes.
constexpr std::array<char32_t, 256> CP437_TABLE = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) { return CP437_TABLE[byte]; }

std::optional<uint8_t> unicodeToCp437(char32_t ch) {
  static const std::unordered_map<char32_t, uint8_t> reverse = [] {
    std::unordered_map<char32_t, uint8_t> map;
    for (int b = 255; b >= 1; --b) map[CP437_TABLE[b]] = static_cast<uint8_t>(b);
    for (char32_t c = 32; c < 127; ++c) map[c] = static_cast<uint8_t>(c);
    return map;
  }();
  auto found = reverse.find(ch);
  if (found == reverse.end()) return std::nullopt;
  return found->second;
}

char cp437ToAscii(uint8_t byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  switch (byte) {
    case 201: case 187: case 200: case 188: case 218: case 191: case 192: case 217:
    case 197: case 206: case 195: case 180: case 194: case 193:
      return '+';
    case 205: case 196:
      return '-';
    case 186: case 179:
      return '|';
    case 176:
      return '.';
    case 177: case 178: case 219: case 220: case 223: case 221: case 222:
      return '#';
    default:
      return byte == 0 ? ' ' : '?';
  }
}

std::string utf8Encode(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::string cp437ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out += utf8Encode(cp437ToUnicode(b));
  return out;
}

std::optional<std::pair<char32_t, size_t>> decodeUtf8At(std::string_view text, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(pos);
  if (lead < 0x80) return std::pair<char32_t, size_t>{lead, 1};
  size_t length = 0;
  char32_t ch = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (byte(pos + i) & 0x3F);
  }
  if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, size_t>{ch, length};
}

std::string describeCharacter(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  if (ch == '\n' || ch == '\r') return std::string("line break ") + code;
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return std::string("control character ") + code;
  return "\"" + utf8Encode(ch) + "\" (" + code + ")";
}

namespace {

// The Latin letters with marks from U+00C0 to U+017F as plain letters, '?' where there is no
// single plain letter (those of code page 437 are never looked up here).
constexpr std::string_view LATIN_PLAIN_LETTERS =
    "AAAAAA?CEEEEIIII" "DNOOOOO?OUUUUY??" "aaaaaa?ceeeeiiii" "dnooooo?ouuuuy?y"   // U+00C0
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "Ii??JjKkkLlLlLlL"   // U+0100
    "lLlNnNnNnnNnOoOo" "Oo??RrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";  // U+0140

std::string plainLatinLetter(char32_t ch) {
  switch (ch) {
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    case 0x0152: return "OE";
    case 0x0153: return "oe";
    case 0x0218: return "S";  // S and T with comma below
    case 0x0219: return "s";
    case 0x021A: return "T";
    case 0x021B: return "t";
    default: break;
  }
  if (ch < 0xC0 || ch >= 0xC0 + LATIN_PLAIN_LETTERS.size()) return "";
  char letter = LATIN_PLAIN_LETTERS[ch - 0xC0];
  return letter == '?' ? "" : std::string(1, letter);
}

std::string plainPunctuation(char32_t ch) {
  switch (ch) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x00B4:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
      return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
      return "-";
    case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006: case 0x2007: case 0x2008:
    case 0x2009: case 0x200A: case 0x202F:
      return " ";
    case 0x2026: return "...";
    case 0x2039: return "<";
    case 0x203A: return ">";
    case 0x20AC: return "EUR";
    case 0x00A9: return "(C)";
    case 0x00AE: return "(R)";
    case 0x2122: return "TM";
    default: return "";
  }
}

// Code page 437 capitals of its small letters, from byte 128 on (0: none).
constexpr std::array<uint8_t, 38> CAPITALS_FROM_128 = {
    0, 0x9A, 0x90, 0, 0x8E, 0, 0x8F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0,   // 128: c cedilla ... A ring
    0, 0x92, 0, 0, 0x99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,            // 144: ae, o umlaut
    0, 0, 0, 0, 0xA5, 0};                                            // 160: n tilde

// The plain capitals of code page 437's letters with marks, from byte 128 on ('\0': none).
constexpr std::string_view UNACCENTED_FROM_128 = std::string_view(
    "CUEAAAACEEEIIIAA" "E\0\0OOOUUYOU\0\0\0\0\0" "AIOUNN", 38);

}  // namespace

std::string plainFormOf(char32_t ch) {
  std::string letter = plainLatinLetter(ch);
  return letter.empty() ? plainPunctuation(ch) : letter;
}

uint8_t cp437Capital(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<uint8_t>(byte - 'a' + 'A');
  if (byte >= 128 && byte - 128 < static_cast<int>(CAPITALS_FROM_128.size()) && CAPITALS_FROM_128[byte - 128]) {
    return CAPITALS_FROM_128[byte - 128];
  }
  return byte;
}

std::string cp437Capitals(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(cp437Capital(static_cast<uint8_t>(c)));
  return out;
}

uint8_t cp437WithoutAccent(uint8_t byte) {
  if (byte < 128 || byte - 128 >= static_cast<int>(UNACCENTED_FROM_128.size())) return byte;
  char plain = UNACCENTED_FROM_128[byte - 128];
  return plain == '\0' ? byte : static_cast<uint8_t>(plain);
}

std::string cp437WithoutAccents(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(cp437WithoutAccent(static_cast<uint8_t>(c)));
  return out;
}

bool isUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    auto decoded = decodeUtf8At(text, pos);
    if (!decoded) return false;
    pos += decoded->second;
  }
  return true;
}

Cp437Text utf8ToCp437(std::string_view utf8, bool plainForms) {
  Cp437Text result;
  result.bytes.reserve(utf8.size());
  std::vector<char32_t> replaced;
  for (size_t pos = 0; pos < utf8.size();) {
    auto decoded = decodeUtf8At(utf8, pos);
    if (!decoded) {
      result.problem = "malformed UTF-8 text";
      return result;
    }
    auto [ch, length] = *decoded;
    pos += length;
    if (ch >= 0x20 && ch < 0x7F) {
      result.bytes += static_cast<char>(ch);
      continue;
    }
    std::optional<uint8_t> byte = unicodeToCp437(ch);
    if (byte) {
      result.bytes += static_cast<char>(*byte);
      continue;
    }
    std::string plain = plainForms ? plainFormOf(ch) : "";
    if (plain.empty()) {
      result.problem = describeCharacter(ch) + " has no code page 437 form";
      return result;
    }
    result.bytes += plain;
    if (std::find(replaced.begin(), replaced.end(), ch) != replaced.end()) continue;
    replaced.push_back(ch);
    result.replaced.push_back(describeCharacter(ch) + " as \"" + plain + "\"");
  }
  return result;
}
