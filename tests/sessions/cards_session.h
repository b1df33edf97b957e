// What the card manager's session tests share: card records written byte by byte, card files
// of such records, and a session with its own directory, console and program state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/app.h"
#include "cards/card_files.h"
#include "cards/cards_state.h"
#include "cards/screens.h"
#include "console/screen_routines.h"
#include "support/harness.h"
#include "support/vondrik_records.h"

// A card file of cards whose text is "CARD n" followed by blanks.
inline std::string numberedCards(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += cardBytes("CARD " + std::to_string(n));
  return bytes;
}

// A row holding only the text, centred as the screens centre it.
inline std::string centred(const std::string& text) {
  return std::string(static_cast<size_t>(centerColumn(static_cast<int>(text.size())) - 1), ' ') +
         text;
}

// A session of the card manager: a private directory, a console with the card manager's style
// and the program state, with NOTES as the card file in use.
class CardsSession : public ::testing::Test {
 protected:
  CardsSession() : tc(cardsStyle()) { state.currentCardFile = "NOTES"; }

  // Runs the whole program with the arguments until the script ends; false when it ended by
  // itself.
  bool runProgram(const std::vector<std::string>& arguments = {}) {
    return tc.runUntilScriptEnds([&] { exitStatus = runCardManager(tc.con, arguments); });
  }
  // Runs one screen of the program until the script ends; false when it returned by itself.
  bool runScreen(void (*screen)(Console&, CardsState&)) {
    return tc.runUntilScriptEnds([&] { screen(tc.con, state); });
  }
  // Runs the main menu loop (without the file-name entry first) until the script ends.
  bool runMenu() {
    return tc.runUntilScriptEnds([&] { runCardsMainMenu(tc.con, state, false); });
  }
  ScriptedTerminal& keys() { return tc.terminal; }
  std::string notes() { return readFileBytes("NOTES.VDK"); }

  TestDir dir;
  TestConsole tc;
  CardsState state;
  int exitStatus = -1;
};
