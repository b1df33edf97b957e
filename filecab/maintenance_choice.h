// The steps that the three maintenance screens of the file cabinet (sort, expand and zap)
// share: choosing a database that has a layout and asking one question two lines further down.
// The record copy of expand and zap is rewriteRecordFile (console/file_screens.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "filecab/database_choice.h"
#include "filecab/filecab_state.h"

// The field lengths of a layout, as the maintenance screens need them.
struct LayoutLengths {
  std::vector<int> fieldLengths;  // field k at index k - 1
  int recordLength = 0;           // the sum of all field lengths

  int fieldCount() const { return static_cast<int>(fieldLengths.size()); }
  // The byte position (from 1) at which field k starts in a record.
  int keyColumn(int k) const;
  // A database has a layout when it has at least one field and its records at least one byte.
  bool isEmpty() const { return fieldLengths.empty() || recordLength <= 0; }
};

// The field lengths of the current database's layout. The layout file is opened and closed
// again; a database without a layout file gives an empty result and no file is created.
LayoutLengths readLayoutLengths(FileCabState& state);

// The database choice of the sort and expand screens: the title, the "*.KV1" listing and the
// prompt centred; a name holding "." starts the screen again.
DatabaseChoiceStyle sortOrExpandChoiceStyle(const std::string& title);
// The database choice of the zap screen: "*.KV2", the prompt ending at column 39; a name
// holding "." asks again.
DatabaseChoiceStyle zapChoiceStyle(const std::string& title);

// Chooses the database in the given style and reads its layout. A database without a layout
// is refused with a beep and the screen starts again. Returns nothing when the user leaves
// with F1.
std::optional<LayoutLengths> chooseLaidOutDatabase(Console& con, FileCabState& state,
                                                   const DatabaseChoiceStyle& style);

enum class NumberAnswer { Chosen, Exit, Back };

// Asks for a whole number two lines below the cursor: two empty lines, the prompt centred on
// the row after them, the answer read right after the prompt with the mask and the initial
// text. F1 gives Exit and F2 Back; a typed whole number from lowest to highest gives Chosen and
// the number. Anything else (other function keys, ENTER with nothing typed, a text that is not
// a whole number, a number out of range) beeps and asks again two lines further down.
NumberAnswer askWholeNumber(Console& con, std::string_view prompt, std::string_view mask,
                            std::string_view initial, long lowest, long highest, long& number);
