#include "base/errors.h"
#include "console/menu_screen.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "console/startup_screen.h"
#include "filecab/app.h"
#include "filecab/screens.h"

namespace {

using ScreenFunction = void (*)(Console&, FileCabState&);

struct MenuEntry {
  char key;
  ScreenFunction function;  // nullptr: not available in this release (the key beeps)
};

const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      {'C', createDatabaseScreen}, {'E', recordsScreen},     {'U', recordsScreen},
      {'D', recordsScreen},        {'X', expandDatabaseScreen}, {'R', reportDefinitionScreen},
      {'P', reportPrinterScreen}, {'Z', zapRecordsScreen},  {'S', sortDatabaseScreen},
  };
  return entries;
}

std::string acceptedKeys() {
  std::string keys = "Q!";
  for (const MenuEntry& e : menuEntries()) {
    if (e.function) keys += e.key;
  }
  return keys;
}

void dispatch(Console& con, FileCabState& state, char key) {
  if (key == 'Q') quitProgram(con);
  if (key == '!') printInstructions(con);
  for (const MenuEntry& e : menuEntries()) {
    if (e.key == key && e.function) e.function(con, state);
  }
}

}  // namespace

void drawMainMenu(Console& con) {
  static const std::vector<MenuItem> items = {
      {5, 3, " C ", " Create data layout "},   {8, 3, " E ", " Enter records "},
      {11, 3, " U ", " Update records "},      {14, 3, " D ", " Delete records "},
      {17, 3, " X ", " eXpand database "},     {5, 40, " R ", " Report definition "},
      {8, 40, " P ", " Print/display reports "}, {11, 40, " Z", " Zap records "},
      {14, 40, " S ", " Sort database "},      {17, 40, " Q ", " Quit "},
  };
  drawMenuScreen(con, "TOLVANE FILE CABINET", items);
  centerText(con, 20, "Press ! to print instructions.");
  con.screenColorsAndBorder();
}

void runMainMenu(Console& con, FileCabState& state) {
  for (;;) {
    state.closeAllFiles();
    state.databaseLock.release();
    state.reportLock.release();
    drawMainMenu(con);
    std::string key = waitForMenuLetter(con, acceptedKeys());
    state.menuKey = key[0];
    try {
      dispatch(con, state, key[0]);
    } catch (const RuntimeError& error) {
      state.closeAllFiles();
      state.databaseLock.release();
      state.reportLock.release();
      reportError(con, error);
    }
  }
}

int runFileCabinet(Console& con) {
  return runUntilQuit(con, [&con] {
    FileCabState state;
    runStartupScreen(con);
    runMainMenu(con, state);
  });
}
