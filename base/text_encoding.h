// Text that other programs wrote, made UTF-8 with plain line ends: byte-order marks, UTF-16,
// the 8-bit character sets that older address books use (through the C library's iconv), and
// the CR, CR LF and CR CR LF line ends of other systems.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The bytes of a text in a named character set ("ISO-8859-1", "Windows-1250", "UTF-8"), as
// UTF-8. `known` is false when no converter has that name; nothing is returned then, nor when
// the bytes are not text of that set.
struct CharsetText {
  std::optional<std::string> utf8;
  bool known = true;
};
CharsetText charsetToUtf8(std::string_view bytes, const std::string& charset);

// The bytes as Windows-1252 (the 8-bit set of most Western exports); the five bytes the set
// leaves undefined stand for the Latin-1 control characters of the same number.
std::string windows1252ToUtf8(std::string_view bytes);

// A whole text file as UTF-8 with LF line ends: a UTF-8 byte-order mark is dropped, a UTF-16
// one (little or big endian) converts the text from UTF-16; CR LF, CR CR LF and a CR alone each
// end one line. `problem` is set (and the text empty) for UTF-16 that does not convert.
struct PlainText {
  std::string text;
  std::string problem;
};
PlainText plainTextOf(std::string_view bytes);
