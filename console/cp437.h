// Code page 437: the character set of the screen cells and of the data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The Unicode character a code page 437 byte shows as on the PC screen (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t byte);

// The code page 437 byte that shows the Unicode character, if there is one.
std::optional<uint8_t> unicodeToCp437(char32_t ch);

// A plain-ASCII look-alike of a byte, for terminals that cannot show Unicode.
char cp437ToAscii(uint8_t byte);

// UTF-8 text of a string of code page 437 bytes.
std::string cp437ToUtf8(const std::string& bytes);

// UTF-8 encoding of one character.
std::string utf8Encode(char32_t ch);
