// VONDRIK's command-line modes: the cards of a card file out as JSON and JSON cards in, through
// the card file routines that the screens use.
//
// The JSON is an array of cards, each an object:
//   {"number": 1, "lines": [18 texts], "keywords": [10 texts], "values": [10 texts]}
// with every text as it stands on the card without its trailing blanks.
#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"
#include "cards/cards_state.h"
#include "transfer/command_line.h"

// The JSON text of the current card file, every card in order. A card file that does not exist
// or ends with an incomplete card is a CommandLineError.
std::string exportCardsJson(CardsState& state);

// Adds the cards of a JSON text after the last card of the current card file (creating it when
// it does not exist). A card may leave out members and give fewer lines, keywords or values
// (they are blank); its "number" is not used: the cards are numbered on from the last one.
// Every card is checked first; when anything is wrong the problems are added and nothing is
// written, otherwise all cards are added in one atomic replacement of the card file.
void importCardsJson(CardsState& state, std::string_view json, ImportProblems& problems);

// The --help, --version, --export and --import modes of VONDRIK.
CommandLineModes cardManagerModes();

// --print-report and --print-card (card_print_modes.cpp). Their dates come from the clock
// given, the system's without one.
std::vector<CommandLineMode> cardPrintModes(Clock* clock = nullptr);
