// The masked field editor: every keyboard entry of the programs goes through editField.
//
// A mask fixes the field's length and what each position takes: "X" any character (letters
// upper-cased), "9" a digit or "-", "." or "/", anything else a literal that the editor writes
// by itself. The field starts at the cursor. Input ends with ENTER, when the last position is
// filled, or with F1-F6; the result says which.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

enum class ExitKey {
  Accept = 0,  // ENTER after something was typed, or the field was filled
  Exit = 1,    // F1
  Back = 2,    // F2
  Screen = 3,  // F3
  Print = 4,   // F4
  Skip = 5,    // F5
  Save = 6,    // F6
  Empty = 7,   // ENTER with nothing typed
};

struct FieldResult {
  std::string text;  // the characters before the cursor when input ended, literals included
  ExitKey exitKey = ExitKey::Accept;
};

// Edits one field at the cursor under the mask, showing initial until the first key is typed.
FieldResult editField(Console& con, std::string_view mask, std::string_view initial);
// The same, refusing with a beep also the characters given (the card manager's form fields
// refuse the brackets that mark them).
FieldResult editField(Console& con, std::string_view mask, std::string_view initial,
                      std::string_view refusedChars);

// The last step of a data-entry screen: reads a one-character field at the cursor until one of
// F1 (Exit), F2 (Back) or the given confirming key (Save for F6, Print for F4) ends it; any
// other key or ENTER beeps and the field is read again at the same place.
ExitKey confirmExitBackOr(Console& con, ExitKey confirmingKey);
// The same without a way back ("EXIT or SAVE to continue", "F1 to EXIT or F6 to ZAP! "): only F1
// (Exit) or the confirming key end it.
ExitKey confirmExitOr(Console& con, ExitKey confirmingKey);
