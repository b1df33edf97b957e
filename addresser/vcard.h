// vCard text (versions 2.1, 3.0 and 4.0) as far as the addresser reads and writes it: cards
// between BEGIN:VCARD and END:VCARD, content lines "[group.]NAME[;PARAM=VALUE...]:VALUE", folded
// lines, the backslash escapes of text values, and what 2.1 adds: bare parameter words
// ("TEL;HOME;VOICE:"), quoted-printable values with their soft line breaks ("=" at the end of a
// line), CHARSET= and base64 values. Pure text routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VcardProperty {
  long line = 0;         // the line of the text on which the property starts
  std::string name;      // in capitals, without its group
  std::vector<std::string> types;  // the TYPE parameter's values in capitals ("WORK", "PREF")
  bool preferred = false;          // TYPE=PREF, or a PREF parameter (4.0)
  // As it stands, escapes kept; a quoted-printable value decoded, and one in a CHARSET other
  // than UTF-8 converted to UTF-8. Empty for a base64 value (a photo, a sound), which is skipped.
  std::string value;
  bool binary = false;        // a base64 value
  std::string badCharset;     // a CHARSET that the value could not be converted from: its bytes are kept
};

struct Vcard {
  long line = 0;  // the line of its BEGIN:VCARD
  std::vector<VcardProperty> properties;
};

struct VcardText {
  std::vector<Vcard> cards;
  // The first malformed line, when there is one; the cards before it are in `cards`.
  long errorLine = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the cards of a text. Lines end with CR LF or LF; a line that begins with a blank or a
// tab continues the one before (folding), and so does every line after a quoted-printable line
// that ends with "=", and the lines of a base64 value up to the blank line that ends it; a
// UTF-8 byte-order mark is skipped; blank lines between cards are ignored.
VcardText readVcards(std::string_view text);

// A text value without its escapes ("\\n" is a line break; "\\," ";" and "\\\\" stand for
// themselves).
std::string vcardText(std::string_view value);
// The components of a structured value (ADR, N, ORG), split at the semicolons that are not
// escaped, each without its escapes.
std::vector<std::string> vcardComponents(std::string_view value);

// A text escaped for a value: backslash, comma, semicolon and line break.
std::string vcardEscaped(std::string_view text);
// A content line ended by CR LF, folded after 75 bytes (never inside a UTF-8 character).
std::string vcardLine(std::string_view line);
