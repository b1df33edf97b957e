// Turns terminal input into the Keys the programs expect: the DOS character codes and the
// extended keys (code 0 and a PC scan code).
//
// The decoder is fed one input at a time, exactly as the curses wide-character read delivers
// it: either a character (a Unicode code point, control characters included) or one of the
// library's key codes (KEY_UP, KEY_F(1), ...), which curses has already decoded through
// terminfo. Where terminfo does not match the terminal, the raw escape sequences arrive as
// characters; the decoder recognises the common ones itself (xterm, rxvt, the Linux console).
//
// An ESC starts a sequence and is held back until the rest arrives or the caller reports that
// the escape delay passed without more input (timeOut()). ESC followed at once by a digit 1-6
// is F1-F6, for desktop terminals that keep F1 or F10 for themselves. A lone ESC is the ESC key.
#pragma once

#include <string>
#include <vector>

#include "console/keys.h"

class KeyDecoder {
 public:
  // One character read from the terminal. Returns the keys it completes (often one, none
  // while a sequence is still arriving, several when a held-back ESC turns out to be a key).
  std::vector<Key> feedCharacter(char32_t ch);

  // One key code of the curses library. Unknown codes give no key.
  std::vector<Key> feedKeyCode(int code);

  // The escape delay passed without further input: resolves what is held back.
  std::vector<Key> timeOut();

  // True while an ESC or the start of an escape sequence waits for more input; the caller
  // should then read again within the escape delay and call timeOut() if nothing comes.
  bool waiting() const { return !pending_.empty(); }
  // True while only a lone ESC is held back: the next key may be a digit that makes it F1-F6.
  bool waitingAfterEscape() const { return escapeDigits_ && pending_ == U"\x1b"; }

  // Whether ESC and a digit 1-6 make F1-F6 (as they do by default). Off on a screen where ESC
  // is a key of its own: ESC is then ESC, and the digit after it an ordinary key.
  void setEscapeDigits(bool makeFunctionKeys) { escapeDigits_ = makeFunctionKeys; }

 private:
  std::vector<Key> continueSequence(char32_t ch);
  bool escapeDigits_ = true;

  // A held-back ESC and the characters that followed it, while a sequence may still arrive.
  std::u32string pending_;
};
