// How a card stands on the screen: its page from row 1, its keywords and values in five columns
// of 15 characters, and the display of a card found by a search.
#pragma once

#include <array>
#include <string>

#include "cards/card_files.h"
#include "console/console.h"

// A function screen's own colour pairs (screen fg/bg, field fg/bg), set and selected when the
// colour scheme was chosen; with the monochrome scheme the colours stay as they are.
void useScreenColours(Console& con, int screenFg, int screenBg, int fieldFg, int fieldBg);

// The column of keyword or value k (1-10): 1, 17, 33, 49, 65 for k = 1-5 and again for 6-10.
int cardItemColumn(int k);
// Prints the ten items, 1-5 on the row given and 6-10 on the row below, each as its full 15
// characters.
void showCardItems(Console& con, const std::array<std::string, CARD_ITEM_COUNT>& items, int row);
// Prints a page text from (1, 1); its 1600 characters cover rows 1-20.
void showCardText(Console& con, const std::string& text);

enum class FoundCardAnswer { Continue, Stop };

// Shows a card that a search found, numbered n, and asks whether to go on: "S" stops, any other
// key that a command key can be goes on.
FoundCardAnswer showFoundCard(Console& con, const CardRecord& card, long n);
