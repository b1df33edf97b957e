#include <string>
#include <vector>

#include "base/errors.h"
#include "cards/app.h"
#include "cards/card_files.h"
#include "cards/file_name_entry.h"
#include "cards/screens.h"
#include "console/file_screens.h"
#include "console/menu_screen.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "console/startup_screen.h"

namespace {

constexpr const char* TITLE = "VONDRIK Information Management System";
constexpr int LOC_LOCK_CARD_FILE = 4112;

using ScreenFunction = void (*)(Console&, CardsState&);

struct MenuEntry {
  char key;
  ScreenFunction function;
};

const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      {'C', cardEntryScreen},       {'F', findInformationScreen}, {'K', keywordLocationScreen},
      {'P', printCardScreen},       {'R', reportGeneratorScreen}, {'T', templateCreatorScreen},
      {'D', deleteCardScreen},
  };
  return entries;
}

void chooseMenuColours(Console& con) {
  if (con.colors.colorMonitor) {
    con.colors = ColorScheme{7, 1, 1, 7, true};
  } else {
    con.colors = ColorScheme{7, 0, 0, 7, false};
  }
}

// Reads menu keys until one leads somewhere: returns the letter of a function, or "E" for the
// file-name entry (also for any key but "Q" while no card file is chosen). Other keys beep and
// the menu waits again without a redraw.
char readMenuKey(Console& con, const CardsState& state) {
  for (;;) {
    char key = getCommandKey(con)[0];
    if (key == 'E') return key;
    if (key == 'Q') quitProgram(con);
    if (!state.hasCardFile()) {
      con.beep();
      return 'E';
    }
    for (const MenuEntry& e : menuEntries()) {
      if (e.key == key) return key;
    }
    con.beep();
  }
}

// Runs the function of the key. Every function but the file-name entry works on the card file
// and starts only once it has the file's lock: when another program has it, the key beeps and
// false comes back.
bool dispatch(Console& con, CardsState& state, char key) {
  if (key == 'E') {
    fileNameEntryScreen(con, state);
    return true;
  }
  if (!state.cardLock.tryLock(cardFileName(state), LOC_LOCK_CARD_FILE)) {
    con.beep();
    return false;
  }
  for (const MenuEntry& e : menuEntries()) {
    if (e.key == key) e.function(con, state);
  }
  return true;
}

}  // namespace

void drawCardsMainMenu(Console& con, const CardsState& state) {
  static const std::vector<MenuItem> items = {
      {5, 3, " E ", " Enter filename "},    {8, 3, " C ", " Card entry "},
      {11, 3, " F ", " Find information "}, {14, 3, " K ", " Keyword location"},
      {17, 3, " P ", " Print card "},       {5, 40, " R ", " Report generator "},
      {8, 40, " T ", " Template creator "}, {11, 40, " D ", " Delete a card "},
      {17, 40, " Q ", " Quit "},
  };
  chooseMenuColours(con);
  drawMenuScreen(con, TITLE, items);
  con.printAt(6, 30, state.currentCardFile);
  con.screenColors();
  con.printAt(7, 9, "(Do this first!)");
  if (con.colors.colorMonitor) {
    con.screenColors();
  } else {
    con.color(7, 0);
  }
}

void runCardsMainMenu(Console& con, CardsState& state, bool startWithFileNameEntry) {
  char key = startWithFileNameEntry ? 'E' : 0;
  for (;;) {
    try {
      bool refused = key != 0 && !dispatch(con, state, key);
      key = 0;
      state.closeAllFiles();
      state.cardLock.release();
      state.reportLock.release();
      drawCardsMainMenu(con, state);
      // A function refused for the card file's lock has no question to ask again: the menu
      // says why it did not start.
      if (refused) showInMenuFooter(con, inUseMessage(state.currentCardFile));
      key = readMenuKey(con, state);
    } catch (const RuntimeError& error) {
      key = 0;
      state.closeAllFiles();
      state.cardLock.release();
      state.reportLock.release();
      reportError(con, error);
    }
  }
}

int runCardManager(Console& con, const std::vector<std::string>& arguments) {
  return runUntilQuit(con, [&] {
    CardsState state;
    state.currentCardFile = cardFileFromArguments(arguments);
    runStartupScreen(con);
    runCardsMainMenu(con, state, true);
  });
}
