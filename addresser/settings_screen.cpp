// "RETURN ADDRESS" (the main menu's "Company info"): the return address and the label geometry,
// field by field; the settings file is written after the last field.
#include <array>
#include <string>

#include "addresser/screens.h"
#include "addresser/settings_file.h"
#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "RETURN ADDRESS";

struct SettingField {
  int row;
  const char* label;
  const char* mask;
};

constexpr int TEXT_FIELDS = RETURN_ADDRESS_LINES;
constexpr const char* TEXT_MASK = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

// The four texts, then the five numbers in file order.
constexpr std::array<SettingField, TEXT_FIELDS + SETTING_NUMBERS> FIELDS = {{
    {5, "COMPANY NAME: ", TEXT_MASK},
    {7, "RETURN ADDR1: ", TEXT_MASK},
    {9, "RETURN ADDR2: ", TEXT_MASK},
    {11, "CITY, ST ZIP: ", TEXT_MASK},
    {13, "TAB1 (env or single label printing): ", "999"},
    {15, "TAB2 (3-across printing): ", "999"},
    {17, "TAB1 (3-across printing): ", "999"},
    {19, "Blank lines at top of label page: ", "99"},
    {21, "Number of vertical labels / page: ", "99"},
}};

// What field k offers: a text as it stands; a number's display text, without its sign blank
// when it is longer than the mask (" 10" in "99"), so typing over it leaves no stray digit. A
// number that does not fit even so (0.5 or 100 in "99") is not offered: the field starts empty
// rather than show a part of it, and the setting stays as it is unless something is typed.
std::string offeredText(const Settings& settings, int k, const std::string& mask) {
  if (k < TEXT_FIELDS) return settings.returnAddress[k];
  std::string text = fieldNumberText(settings.numberTexts[k - TEXT_FIELDS], mask.size());
  return text.size() <= mask.size() ? text : std::string();
}

void takeTyped(Settings& settings, int k, const std::string& typed) {
  if (k < TEXT_FIELDS) {
    settings.returnAddress[k] = typed;
    return;
  }
  settings.numberTexts[k - TEXT_FIELDS] = typed;
  settings.numbers[k - TEXT_FIELDS] = numberValue(typed);
}

}  // namespace

void settingsScreen(Console& con, AddresserState& state) {
  drawScreenHead(con, TITLE);
  Settings& settings = state.settings;
  int k = 0;
  while (k < static_cast<int>(FIELDS.size())) {
    const SettingField& field = FIELDS[k];
    labelAt(con, field.row, field.label);
    FieldResult input = editField(con, field.mask, offeredText(settings, k, field.mask));
    switch (input.exitKey) {
      case ExitKey::Exit:
        // What was accepted stays in force for this run; the file is not written.
        return;
      case ExitKey::Back:
        if (k == 0) {
          con.beep();
        } else {
          --k;
        }
        break;
      case ExitKey::Empty:
        ++k;
        break;
      case ExitKey::Accept:
        takeTyped(settings, k, input.text);
        ++k;
        break;
      default:
        con.beep();
        break;
    }
  }
  saveSettings(settings);
}
