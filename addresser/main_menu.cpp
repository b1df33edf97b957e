// "TOLVANE ADDRESSER (tm)": the main menu, its dispatch and the program's run from start-up to
// quit.
#include <vector>

#include "addresser/address_file.h"
#include "addresser/app.h"
#include "addresser/screens.h"
#include "base/errors.h"
#include "console/menu_screen.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "console/startup_screen.h"

namespace {

using ScreenFunction = void (*)(Console&, AddresserState&);

struct MenuEntry {
  char key;
  ScreenFunction function;
  bool needsAddressFile;    // the function works on the session's address file
};

const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      {'F', menuFileNameEntry, false}, {'E', addressScreen, true},  {'S', sortScreen, true},
      {'P', printLabelsScreen, true},  {'L', locateScreen, true},   {'G', purgeScreen, true},
      {'C', settingsScreen, false},
  };
  return entries;
}

std::string acceptedKeys() {
  std::string keys = "Q!";
  for (const MenuEntry& e : menuEntries()) {
    keys += e.key;
  }
  return keys;
}

void dispatch(Console& con, AddresserState& state, char key) {
  if (key == 'Q') quitProgram(con);
  if (key == '!') printInstructions(con);
  for (const MenuEntry& e : menuEntries()) {
    if (e.key != key) continue;
    // An error may have left the file closed; the function needs it open again.
    if (e.needsAddressFile) ensureAddressFileOpen(state);
    e.function(con, state);
  }
}

}  // namespace

void drawMainMenu(Console& con, const AddresserState& state) {
  static const std::vector<MenuItem> items = {
      {5, 3, " F ", " Filename change "},  {8, 3, " E ", " Edit/Update/delete "},
      {11, 3, " S ", " Sort "},            {14, 3, " P ", " Print "},
      {17, 3, " L ", " Locate record "},   {8, 40, " G ", " Purge file "},
      {11, 40, " C ", " Company info "},   {14, 40, " ! ", " Print instructions "},
      {18, 40, " Q ", " Quit "},
  };
  drawMenuScreen(con, "TOLVANE ADDRESSER (tm)", items);
  con.printAt(6, 40, "CURRENT FILE: " + addressFileName(state.sessionName));
  con.screenColorsAndBorder();
}

void runMainMenu(Console& con, AddresserState& state) {
  for (;;) {
    drawMainMenu(con, state);
    std::string key = waitForMenuLetter(con, acceptedKeys());
    try {
      dispatch(con, state, key[0]);
    } catch (const RuntimeError& error) {
      reportError(con, error);
    }
  }
}

int runAddresser(Console& con) {
  return runUntilQuit(con, [&con] {
    AddresserState state;
    state.settings = loadSettings();
    runStartupScreen(con);
    startupFileNameEntry(con, state);
    runMainMenu(con, state);
  });
}
