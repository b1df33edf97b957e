// Code page 437: the character set of the screen cells and of the data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
//
// With `plainForms`, a character that code page 437 lacks but that has a common plain form
// becomes that form (typographic quotes and dashes, the ellipsis, the euro sign, Latin letters
// with marks the code page lacks); each one changed is described in `replaced`, such as
// "\"’\" (U+2019) as \"'\"", once per character.
struct Cp437Text {
  std::string bytes;
  std::string problem;
  std::vector<std::string> replaced;
  bool ok() const { return problem.empty(); }
};
Cp437Text utf8ToCp437(std::string_view utf8, bool plainForms = false);

// The plain form of a character that code page 437 lacks ("EUR" for the euro sign, "o" for
// o with stroke); empty when it has none.
std::string plainFormOf(char32_t ch);

// Capitals as the import stores them: a-z, and every code page 437 small letter that has a
// capital in the code page (e acute, u and o and a umlaut, a ring, ae, c cedilla, n tilde);
// every other byte keeps its form.
uint8_t cp437Capital(uint8_t byte);
std::string cp437Capitals(std::string_view bytes);

// The letter without its mark, as a capital, for every code page 437 letter with an accent,
// umlaut, ring, cedilla or tilde; every other byte (ASCII among them) as it is. Searches compare
// texts through it, so that a typed E finds E acute, e grave and the others; the length of a
// text never changes.
uint8_t cp437WithoutAccent(uint8_t byte);
std::string cp437WithoutAccents(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool isUtf8(std::string_view text);

// The character that starts at `pos` of a UTF-8 text, and how many bytes it takes; nullopt for
// a malformed sequence (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF).
std::optional<std::pair<char32_t, size_t>> decodeUtf8At(std::string_view text, size_t pos);

// A character for a message: "\"é\" (U+00E9)", "control character U+0007".
std::string describeCharacter(char32_t ch);

// UTF-8 encoding of one character.
std::string utf8Encode(char32_t ch);
