// The settings file "COMPANY.DAT": the return address and the label geometry, shared by every
// address file of the directory. Nine lines ended by CR LF: four texts, then five numbers, each
// written as a blank (or "-"), the digits and one blank (ten is " 10 ").
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr const char* SETTINGS_FILE = "COMPANY.DAT";
constexpr int RETURN_ADDRESS_LINES = 4;
constexpr int SETTING_NUMBERS = 5;
// The longest return-address text (the settings screen's field).
constexpr int RETURN_ADDRESS_WIDTH = 36;

// The numbers, in file order.
enum SettingNumber { TAB1 = 0, TAB2, TAB3, TOP_LINES, ROWS_PER_PAGE };

struct Settings {
  // Company name, first address line, second address line, city, state and ZIP.
  std::array<std::string, RETURN_ADDRESS_LINES> returnAddress;
  std::array<double, SETTING_NUMBERS> numbers{};
  // What the settings screen offers for each number: the number's text with its sign position
  // (" 10") as read from the file, or the text typed on this run; empty when nothing was read.
  std::array<std::string, SETTING_NUMBERS> numberTexts;

  // The whole part of a number, as margins and counts use it, at most 999 either way.
  int whole(SettingNumber n) const;
};

// Reads the settings file. A missing, unreadable or short file is no error: what was read
// stays, the rest keeps its defaults (empty texts, numbers 0 with empty display texts). A text
// longer than 36 characters is cut to 36.
Settings loadSettings();
// The nine lines of the file, without their line ends.
std::vector<std::string> settingsLines(const Settings& settings);
// Writes the settings file anew through a work file, synced and renamed over the old one; a
// failure throws RuntimeError and leaves the old file as it was.
void saveSettings(const Settings& settings);
