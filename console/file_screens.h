// What the screens add to the files and locks below them: the refusal on the message row when
// another program has a data file, and a record file rewrite that keeps its screen showing.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "storage/file_lock.h"
#include "storage/record_rewrite.h"

// Takes the lock of the data file for a screen. When another program holds it, the screen
// beeps, shows inUseMessage(name) on the message row (row 24) and gets false; nothing is
// opened or written. The cursor stays where it was.
bool lockForScreen(Console& con, FileLock& lock, const std::string& dataPath, std::string_view name,
                   int location);

// Shows a text centred on the message row (row 24) over a blank row, in the screen colours; an
// empty text blanks the row. The cursor and the selected colours stay as they were.
void showOnMessageRow(Console& con, std::string_view text);
// The same on a menu screen, whose message row is the foot of its shaded footer band: the text
// stands inside the band, centred on row 23.
void showInMenuFooter(Console& con, std::string_view text);

// rewriteRecordFile with the screen shown to the user at the first record and every two
// thousand after it: nothing else shows it until the copy is over, and a long one would look
// hung.
long rewriteRecordFile(Console& con, const RecordRewrite& rewrite);
