// The functions of the card manager's main menu, one screen each. Every screen starts by
// clearing the screen and returns to the main menu.
#pragma once

#include "cards/cards_state.h"
#include "console/console.h"

void cardEntryScreen(Console& con, CardsState& state);          // C
void findInformationScreen(Console& con, CardsState& state);    // F
void keywordLocationScreen(Console& con, CardsState& state);    // K
void printCardScreen(Console& con, CardsState& state);          // P
void reportGeneratorScreen(Console& con, CardsState& state);    // R
void templateCreatorScreen(Console& con, CardsState& state);    // T
void deleteCardScreen(Console& con, CardsState& state);         // D

// Print card entered from card entry: prints the current card number without asking for one.
void printCurrentCardScreen(Console& con, CardsState& state);
