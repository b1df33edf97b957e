// "VONDRIK FILE NAME ENTRY": the choice or creation of the card file, and the rules for the
// names that choose one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/cards_state.h"
#include "console/console.h"

constexpr int CARD_FILE_NAME_LENGTH = 8;

// A typed name as it names a card file: without its trailing blanks; empty when it cannot name
// one (blanks only, or a "." or "/" in it).
std::string acceptedCardFileName(std::string_view typed);

// The card file named by the program's arguments: joined by blanks, leading blanks removed,
// upper-cased as typed names are. A name that would be refused, or is longer than eight
// characters, gives "" (no card file chosen).
std::string cardFileFromArguments(const std::vector<std::string>& arguments);

// The file-name entry screen; returns to the main menu, with currentCardFile changed when a
// name was accepted.
void fileNameEntryScreen(Console& con, CardsState& state);
