// Code page 437: the character set of the screen cells and of the data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The Unicode character a code page 437 byte shows as on the PC screen (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t byte);

// The code page 437 byte that shows the Unicode character, if there is one.
std::optional<uint8_t> unicodeToCp437(char32_t ch);

// A plain-ASCII look-alike of a byte, for terminals that cannot show Unicode.
char cp437ToAscii(uint8_t byte);

// UTF-8 text of a string of code page 437 bytes.
std::string cp437ToUtf8(const std::string& bytes);

// Code page 437 text of a UTF-8 string, through the same table as the screen: every character
// must be one that a code page 437 byte shows. `problem` says what stopped the conversion (a
// malformed UTF-8 sequence, or the first character without a byte); it is empty on success.
struct Cp437Text {
  std::string bytes;
  std::string problem;
  bool ok() const { return problem.empty(); }
};
Cp437Text utf8ToCp437(std::string_view utf8);

// The character that starts at `pos` of a UTF-8 text, and how many bytes it takes; nullopt for
// a malformed sequence (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF).
std::optional<std::pair<char32_t, size_t>> decodeUtf8At(std::string_view text, size_t pos);

// A character for a message: "\"é\" (U+00E9)", "control character U+0007".
std::string describeCharacter(char32_t ch);

// UTF-8 encoding of one character.
std::string utf8Encode(char32_t ch);
