// The card file (".VDK") and the template file (".TEM") byte for byte, and the routines that
// open them. A card file is headerless, 2480-byte records, card n at (n - 1) * 2480; every byte
// is text. The template file is one 1600-byte record: the form as 20 lines of 80 characters.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cards/cards_state.h"
#include "console/console.h"

constexpr int CARD_RECORD_LENGTH = 2480;
constexpr int CARD_TEXT_LENGTH = 1600;  // 20 lines of 80 characters
constexpr int CARD_LINE_LENGTH = 80;
constexpr int CARD_ITEM_COUNT = 10;     // keywords, and values
constexpr int CARD_ITEM_LENGTH = 15;
constexpr int KEYWORDS_OFFSET = 1600;
constexpr int VALUES_OFFSET = 1750;
constexpr int RESERVED_OFFSET = 1900;
constexpr int RESERVED_LENGTH = 580;
constexpr int TEMPLATE_LENGTH = 1600;

struct CardRecord {
  std::string cardText;                              // 1600 characters
  std::array<std::string, CARD_ITEM_COUNT> keywords;  // 15 characters each
  std::array<std::string, CARD_ITEM_COUNT> values;    // 15 characters each
  std::string reserved;                              // 580 bytes, never interpreted

  // A card of blanks only: what a card beyond the end of the file reads as.
  static CardRecord blank();
  // The members of a 2480-byte record (a shorter one is taken as padded with blanks).
  static CardRecord fromRecord(std::string_view record);
  // The 2480 bytes of the record; every member is cut or padded with blanks to its width.
  std::string toRecord() const;
};

// The card number that a typed number means: the whole part of its leading number, so that
// "2.7" and "2/5" are card 2; a text without a number is 0.
long cardNumberOf(std::string_view typed);

// The file names of the current card file.
std::string cardFileName(const CardsState& state);
std::string templateFileName(const CardsState& state);

// Opens the card file in slot 1 (creating it empty when it does not exist) and sets cardCount
// to its whole cards.
void openCardFile(CardsState& state, RecordAccess access = RecordAccess::ReadWrite);
// Card n of the open card file; a card beyond the end reads as blanks.
CardRecord readCard(CardsState& state, long n);
// Writes card n and puts it on the disk. A card beyond the end of the file is preceded by blank
// cards for the numbers in between. When the file cannot take a new card (a full disk), it is
// cut back to its old length and the error goes on to the caller.
void writeCard(CardsState& state, long n, const CardRecord& card);

// The template presence test: whether the template file opens for reading.
bool templateExists(const CardsState& state);
// The template's 1600 characters; a template that does not exist, or is short, reads as blanks.
// Reading never creates the file.
std::string readTemplate(const CardsState& state);
// Writes the template as a whole, replacing the file atomically.
void writeTemplate(const CardsState& state, std::string_view form);

// Deletes card n: every other card, in order, and an incomplete record at the end as it
// stands, is copied to "TEMPFILE", which is emptied first, synced and renamed over the card
// file. The card file is never deleted first; an error leaves it as it was. Every card file of
// the folder shares "TEMPFILE": while another program writes it, nothing is done and the
// error (55) goes on to the caller. Closes slot 1.
void removeCard(Console& con, CardsState& state, long n);
