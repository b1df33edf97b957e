// One key press as the programs see it: a character code 0-255, or an extended key (code 0
// followed by the PC scan code) for the function and cursor keys.
#pragma once

#include <cstdint>
#include <string>

struct Key {
  uint8_t code = 0;  // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key

  static constexpr Key character(uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(uint8_t scanCode) { return Key{0, scanCode}; }

  bool isExtended() const { return code == 0; }
  bool isChar(uint8_t c) const { return code == c && c != 0; }
  bool isScan(uint8_t s) const { return code == 0 && scan == s; }
  bool operator==(const Key&) const = default;
};

// Scan codes of the extended keys.
constexpr uint8_t SCAN_F1 = 59;
constexpr uint8_t SCAN_F2 = 60;
constexpr uint8_t SCAN_F3 = 61;
constexpr uint8_t SCAN_F4 = 62;
constexpr uint8_t SCAN_F5 = 63;
constexpr uint8_t SCAN_F6 = 64;
constexpr uint8_t SCAN_F7 = 65;
constexpr uint8_t SCAN_F8 = 66;
constexpr uint8_t SCAN_F9 = 67;
constexpr uint8_t SCAN_F10 = 68;
constexpr uint8_t SCAN_HOME = 71;
constexpr uint8_t SCAN_UP = 72;
constexpr uint8_t SCAN_PGUP = 73;
constexpr uint8_t SCAN_LEFT = 75;
constexpr uint8_t SCAN_RIGHT = 77;
constexpr uint8_t SCAN_END = 79;
constexpr uint8_t SCAN_DOWN = 80;
constexpr uint8_t SCAN_PGDN = 81;
constexpr uint8_t SCAN_INS = 82;
constexpr uint8_t SCAN_DEL = 83;
constexpr uint8_t SCAN_SHIFT_F1 = 84;  // Shift-F1 .. Shift-F10 are 84-93
constexpr uint8_t SCAN_CTRL_F1 = 94;   // Ctrl-F1 .. Ctrl-F10 are 94-103
constexpr uint8_t SCAN_ALT_F1 = 104;   // Alt-F1 .. Alt-F10 are 104-113
constexpr uint8_t SCAN_F11 = 133;  // F11 and F12, then Shift 135/136, Ctrl 137/138, Alt 139/140
constexpr uint8_t SCAN_F12 = 134;
constexpr uint8_t SCAN_SHIFT_F11 = 135;
constexpr uint8_t SCAN_CTRL_F11 = 137;
constexpr uint8_t SCAN_ALT_F11 = 139;
constexpr uint8_t SCAN_NUL = 3;         // Ctrl-@ (the NUL character)
constexpr uint8_t SCAN_SHIFT_TAB = 15;

// The scan codes of a cursor key alone, with Ctrl and with Alt. Shift does not change them,
// as on the PC keyboard.
struct CursorScans {
  uint8_t plain;
  uint8_t ctrl;
  uint8_t alt;
};

inline constexpr CursorScans CURSOR_SCANS[] = {
    {SCAN_HOME, 119, 151},  {SCAN_UP, 141, 152},  {SCAN_PGUP, 132, 153}, {SCAN_LEFT, 115, 155},
    {SCAN_RIGHT, 116, 157}, {SCAN_END, 117, 159}, {SCAN_DOWN, 145, 160}, {SCAN_PGDN, 118, 161},
    {SCAN_INS, 146, 162},   {SCAN_DEL, 147, 163},
};

constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_BACKSPACE = 8;
constexpr uint8_t KEY_ESC = 27;
constexpr uint8_t KEY_TAB = 9;

// F1-F6 as keys.
constexpr Key functionKey(int n) { return Key::extended(static_cast<uint8_t>(SCAN_F1 + n - 1)); }

// A readable name for a key, for test messages ("F1", "ENTER", "'a'").
std::string keyName(const Key& key);
