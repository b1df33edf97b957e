// vCard text (versions 3.0 and 4.0) as far as the addresser reads and writes it: cards between
// BEGIN:VCARD and END:VCARD, content lines "[group.]NAME[;PARAM=VALUE...]:VALUE", folded lines,
// and the backslash escapes of text values. Pure text routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VcardProperty {
  long line = 0;         // the line of the text on which the property starts
  std::string name;      // in capitals, without its group
  std::vector<std::string> types;  // the TYPE parameter's values in capitals ("WORK", "PREF")
  bool preferred = false;          // TYPE=PREF, or a PREF parameter (4.0)
  std::string value;     // as it stands, escapes kept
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
// tab continues the one before (folding); a UTF-8 byte-order mark is skipped; blank lines
// between cards are ignored.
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
