#include "console/file_screens.h"

#include "console/screen_routines.h"

namespace {

constexpr int MESSAGE_ROW = 24;
// Column 80 is left alone: a character there would wrap the cursor onto the next row.
constexpr int MESSAGE_ROW_WIDTH = 79;
// The inside of a menu's footer band (rows 22-24, columns 1-80).
constexpr int MENU_FOOTER_ROW = 23;
constexpr int MENU_FOOTER_WIDTH = 78;

}  // namespace

bool lockForScreen(Console& con, FileLock& lock, const std::string& dataPath, std::string_view name,
                   int location) {
  if (lock.tryLock(dataPath, location)) return true;
  con.beep();
  showOnMessageRow(con, inUseMessage(name));
  return false;
}

namespace {

// Blanks `width` columns of the row from `firstColumn` and centres the text there, in the screen
// colours; the cursor and the selected colours stay as they were.
void showCentred(Console& con, int row, int firstColumn, int width, std::string_view text) {
  int cursorRow = con.row();
  int cursorCol = con.col();
  int fg = con.screen().fg();
  int bg = con.screen().bg();
  con.screenColors();
  con.printAt(row, firstColumn, std::string(width, ' '));
  if (!text.empty()) centerText(con, row, text.substr(0, width));
  con.color(fg, bg);
  con.locate(cursorRow, cursorCol);
}

}  // namespace

void showOnMessageRow(Console& con, std::string_view text) {
  showCentred(con, MESSAGE_ROW, 1, MESSAGE_ROW_WIDTH, text);
}

void showInMenuFooter(Console& con, std::string_view text) {
  showCentred(con, MENU_FOOTER_ROW, 2, MENU_FOOTER_WIDTH, text);
}

long rewriteRecordFile(Console& con, const RecordRewrite& rewrite) {
  RecordRewrite shown = rewrite;
  shown.showScreen = [&con] { con.show(); };
  return rewriteRecordFile(shown);
}
