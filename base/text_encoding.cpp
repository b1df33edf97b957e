#include "base/text_encoding.h"

#include <iconv.h>

#include <array>

#include "base/cp437.h"

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16LE_MARK = "\xFF\xFE";
constexpr std::string_view UTF16BE_MARK = "\xFE\xFF";

// Converts the whole of the bytes from the character set to UTF-8; nothing when a byte does not
// convert. `known` tells whether iconv has the set at all.
std::optional<std::string> convertToUtf8(std::string_view bytes, const char* charset, bool& known) {
  iconv_t converter = iconv_open("UTF-8", charset);
  known = converter != reinterpret_cast<iconv_t>(-1);
  if (!known) return std::nullopt;
  // No character of any set takes more than four UTF-8 bytes for each byte it has.
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* to = out.data();
  size_t outLeft = out.size();
  bool converted = iconv(converter, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) &&
                   iconv(converter, nullptr, nullptr, &to, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!converted) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// The UTF-8 form of each Windows-1252 byte.
const std::array<std::string, 256>& windows1252Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> forms;
    for (int b = 0; b < 256; ++b) {
      bool known = false;
      std::string byte(1, static_cast<char>(b));
      std::optional<std::string> utf8 = convertToUtf8(byte, "WINDOWS-1252", known);
      forms[b] = utf8 ? *utf8 : utf8Encode(static_cast<char32_t>(b));
    }
    return forms;
  }();
  return table;
}

std::string withPlainLineEnds(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      plain += text[i];
      continue;
    }
    // CR LF and CR CR LF are one line end; so is a CR alone.
    if (text.substr(i, 3) == "\r\r\n") {
      i += 2;
    } else if (text.substr(i, 2) == "\r\n") {
      i += 1;
    }
    plain += '\n';
  }
  return plain;
}

}  // namespace

CharsetText charsetToUtf8(std::string_view bytes, const std::string& charset) {
  CharsetText result;
  result.utf8 = convertToUtf8(bytes, charset.c_str(), result.known);
  return result;
}

std::string windows1252ToUtf8(std::string_view bytes) {
  const std::array<std::string, 256>& table = windows1252Table();
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out += table[b];
  return out;
}

PlainText plainTextOf(std::string_view bytes) {
  PlainText result;
  if (bytes.substr(0, UTF8_MARK.size()) == UTF8_MARK) bytes.remove_prefix(UTF8_MARK.size());
  std::string utf8(bytes);
  bool littleEndian = bytes.substr(0, 2) == UTF16LE_MARK;
  if (littleEndian || bytes.substr(0, 2) == UTF16BE_MARK) {
    bool known = false;
    std::optional<std::string> converted =
        convertToUtf8(bytes.substr(2), littleEndian ? "UTF-16LE" : "UTF-16BE", known);
    if (!converted) {
      result.problem = "malformed UTF-16 text";
      return result;
    }
    utf8 = *converted;
  }
  result.text = withPlainLineEnds(utf8);
  return result;
}
